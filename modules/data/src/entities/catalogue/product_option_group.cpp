#include "data/entities/catalogue/product_option_group.h"

#include "catalogue_fields.h"
#include "data/store/box.h"

namespace {

QString groupCompositeId(const ProductOptionGroup& g) {
    QString key = ProductOptionGroup::makeCompositeId(g.groupLocalId, g.productId);
    if (g.productId < 0 && g.ownerRowId) key += QLatin1Char('@') + QString::number(*g.ownerRowId);
    return key;
}

const entity_table::Table<ProductOptionGroup>& optionGroupTable() {
    using store::PropertyFlags::kObjectId;
    using store::PropertyFlags::kStringKey;
    using G = ProductOptionGroup;
    static const entity_table::Table<G> table(
        "ProductOptionGroup",
        {
            TABLE_FIELD(G, id, nullptr).store(1, 9034143993694552442ULL, kObjectId),
            catalogue_fields::keyRow<&G::compositeId, &groupCompositeId>(
                "compositeId", 2, 4048485480024621669ULL, kStringKey),
            TABLE_FIELD(G, groupLocalId, nullptr).store(3, 2747880229662530752ULL),
            TABLE_FIELD(G, productId, nullptr).store(4, 8207298594783845519ULL),
            TABLE_FIELD(G, title, nullptr).store(5, 4496703838157258124ULL),
            TABLE_FIELD(G, maxChoose, nullptr).store(6, 2019932788913944843ULL),
            TABLE_FIELD(G, selectType, nullptr).store(7, 3044372666427234777ULL),
            TABLE_FIELD(G, showOption, nullptr).store(8, 6744995014110062081ULL),
            TABLE_FIELD(G, available, nullptr).store(9, 8082515466390674685ULL),
            TABLE_FIELD(G, resellerFlg, nullptr).store(10, 9023070588745455371ULL),
            TABLE_FIELD(G, toppingFlg, nullptr).store(11, 1925832905161513621ULL),
            TABLE_FIELD(G, productMasterId, nullptr).store(12, 1845034721298806232ULL),
        });
    return table;
}

QString groupText(const Json& map, const char* key) {
    return ParseUtils::getString(catalogue_fields::valueAt(map, key)).value_or(QString());
}

}  // namespace

ProductOptionGroup::ProductOptionGroup(QString groupLocalIdValue, std::int64_t productIdValue,
                                       QString titleValue, double maxChooseValue,
                                       std::int64_t selectTypeValue, std::int64_t showOptionValue,
                                       std::int64_t availableValue,
                                       std::optional<std::int64_t> toppingFlgValue,
                                       std::optional<std::int64_t> productMasterIdValue,
                                       std::optional<std::int64_t> idValue,
                                       std::int64_t resellerFlgValue)
    : id(idValue),
      groupLocalId(std::move(groupLocalIdValue)),
      productId(productIdValue),
      title(std::move(titleValue)),
      maxChoose(maxChooseValue),
      selectType(selectTypeValue),
      showOption(showOptionValue),
      available(availableValue),
      resellerFlg(resellerFlgValue),
      toppingFlg(toppingFlgValue),
      productMasterId(productMasterIdValue) {
    rekey();
}

QString ProductOptionGroup::makeCompositeId(const QString& groupLocalId, std::int64_t productId) {
    return groupLocalId + QLatin1Char('-') + QString::number(productId);
}

Json ProductOptionGroup::toMap(std::optional<std::int64_t> shopId) const {
    Json out = Json::object();
    out["title"] = entity_table::textJson(title);
    out["group_local_id"] = entity_table::textJson(groupLocalId);
    out["select_type"] = selectType;
    out["max_choose"] = entity_table::finiteOrZero(maxChoose);
    out["show_option"] = showOption;
    out["available"] = available;
    out["reseller_flg"] = 1;
    out["allow_online_sale"] = 1;
    Json items = Json::array();
    for (const ProductOptionItem& item : products) items.push_back(item.toMap(shopId));
    out["products"] = std::move(items);
    out["topping_flg"] = catalogue_fields::optionalJson(toppingFlg);
    out["product_master_id"] = catalogue_fields::optionalJson(productMasterId);
    return out;
}

ProductOptionGroup ProductOptionGroup::fromMap(const Json& map, std::int64_t productIdValue) {
    ProductOptionGroup group(
        groupText(map, "group_local_id"), productIdValue, groupText(map, "title"),
        ParseUtils::getDouble(catalogue_fields::valueAt(map, "max_choose")).value_or(0),
        ParseUtils::getInt(catalogue_fields::valueAt(map, "select_type")).value_or(0),
        ParseUtils::getInt(catalogue_fields::valueAt(map, "show_option")).value_or(2),
        ParseUtils::getInt(catalogue_fields::valueAt(map, "available")).value_or(1),
        ParseUtils::getInt(catalogue_fields::valueAt(map, "topping_flg")),
        ParseUtils::getInt(catalogue_fields::valueAt(map, "product_master_id")));
    std::vector<ProductOptionItem> items;
    for (const Json& element :
         catalogue_fields::listMaps(catalogue_fields::valueAt(map, "products"))) {
        items.push_back(ProductOptionItem::fromMap(element, productIdValue));
    }
    group.products.set(std::move(items));
    return group;
}

Json ProductOptionGroup::toTreatmentJson() const {
    Json out = Json::object();
    out["group_local_id"] = entity_table::textJson(groupLocalId);
    out["title"] = entity_table::textJson(title);
    out["max_choose"] = maxChoose;
    out["select_type"] = selectType;
    Json items = Json::array();
    for (const ProductOptionItem& item : products) items.push_back(item.toTreatmentJson());
    out["products"] = std::move(items);
    return out;
}

ProductOptionGroup ProductOptionGroup::fromResponse(const Json& response,
                                                    std::int64_t productIdValue) {
    ProductOptionGroup group(
        groupText(response, "group_local_id"), productIdValue, groupText(response, "title"),
        ParseUtils::getDouble(catalogue_fields::valueAt(response, "max_choose")).value_or(0),
        ParseUtils::getInt(catalogue_fields::valueAt(response, "select_type")).value_or(0),
        ParseUtils::getInt(catalogue_fields::valueAt(response, "show_option")).value_or(0),
        ParseUtils::getInt(catalogue_fields::valueAt(response, "available")).value_or(0),
        ParseUtils::getInt(catalogue_fields::valueAt(response, "topping_flg")),
        ParseUtils::getInt(catalogue_fields::valueAt(response, "product_master_id")));
    std::vector<ProductOptionItem> items;
    for (const Json& element :
         catalogue_fields::listMaps(catalogue_fields::valueAt(response, "products"))) {
        items.push_back(ProductOptionItem::fromResponse(element, productIdValue));
    }
    group.products.set(std::move(items));
    return group;
}

ProductOptionGroup ProductOptionGroup::clone() const {
    ProductOptionGroup copy(groupLocalId, productId, title, maxChoose, selectType, showOption,
                            available, toppingFlg, productMasterId, std::nullopt, resellerFlg);
    std::vector<ProductOptionItem> items;
    items.reserve(products.size());
    for (const ProductOptionItem& item : products) items.push_back(item.clone());
    copy.products.set(std::move(items));
    return copy;
}

bool operator==(const ProductOptionGroup& a, const ProductOptionGroup& b) {
    return optionGroupTable().equal(a, b) && a.products.items() == b.products.items();
}

const store::EntityDef<ProductOptionGroup>& ProductOptionGroup::storeEntity() {
    static const store::EntityDef<ProductOptionGroup> def{
        "ProductOptionGroup",
        54,
        optionGroupTable().storeFields(),
        {STORE_RELATION(ProductOptionGroup, products, 18)}};
    return def;
}
