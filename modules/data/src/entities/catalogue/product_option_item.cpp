#include "data/entities/catalogue/product_option_item.h"

#include "catalogue_fields.h"
#include "common/session/common_func.h"
#include "data/entities/order/entity_format_error.h"
#include "data/store/box.h"

namespace {

using entity_table::kNoJson;
using entity_table::kReadOnly;
using entity_table::kWriteOnly;
using OptionRow = entity_table::Row<ProductOptionItem>;

void optionWriteGroupLocalId(const OptionRow&, const ProductOptionItem& o, Json& out,
                             const char* key, bool) {
    BoundedJson::putNew(out, key, entity_table::Kind<std::optional<QString>>::write(o.groupId));
}

QString optionCompositeId(const ProductOptionItem& o) {
    QString key =
        ProductOptionItem::makeCompositeId(o.localId, o.parentProductId, o.parentOrderItemId);
    const bool withoutParent = !o.parentProductId || *o.parentProductId < 0;
    if (withoutParent && !o.parentOrderItemId && o.ownerRowId) {
        key += QLatin1Char('@') + QString::number(*o.ownerRowId);
    }
    return key;
}

const entity_table::Table<ProductOptionItem>& optionTable() {
    using store::PropertyFlags::kObjectId;
    using store::PropertyFlags::kStringKey;
    using P = ProductOptionItem;
    static const entity_table::Table<P> table(
        "ProductOptionItem",
        {
            TABLE_FIELD(P, id, nullptr).store(1, 1824166105839944229ULL, kObjectId).with(kNoJson),
            catalogue_fields::keyRow<&P::compositeId, &optionCompositeId>(
                "compositeId", 2, 7194424210534356237ULL, kStringKey),
            TABLE_FIELD(P, localId, "local_id")
                .sv("id")
                .store(3, 950837195713684883ULL)
                .with(kWriteOnly),
            TABLE_FIELD(P, parentProductId, nullptr).store(4, 5026354683229788292ULL).with(kNoJson),
            TABLE_FIELD(P, parentOrderItemId, nullptr)
                .store(5, 2182660063268701802ULL)
                .with(kNoJson),
            TABLE_FIELD(P, groupId, "group_id").store(6, 2040912503881093663ULL).with(kWriteOnly),
            entity_table::custom<P>("group_local_id", optionWriteGroupLocalId, nullptr),
            TABLE_FIELD(P, name, "name").store(7, 3969808416074883265ULL),
            TABLE_FIELD(P, quantity, "quantity").store(8, 6413534000467036442ULL).orElse(1),
            TABLE_FIELD(P, price, "price").store(9, 3147594022317353346ULL),
            TABLE_FIELD(P, productPrice, "product_price")
                .store(32, 3613757302373467974ULL)
                .with(kWriteOnly),
            TABLE_FIELD(P, productMasterId, "product_master_id").store(10, 7756689311627360926ULL),
            TABLE_FIELD(P, productId, "product_id").store(11, 3654446026633375914ULL),
            TABLE_FIELD(P, unitId, "unit_id").store(12, 6850209620984198780ULL),
            TABLE_FIELD(P, unitName, "unit_name").store(13, 5761693046241474363ULL),
            TABLE_FIELD(P, unitExchange, "unit_exchange").store(14, 8931358630314778386ULL),
            TABLE_FIELD(P, quantitative, "quantitative").store(15, 2639250770289517596ULL),
            TABLE_FIELD(P, comboPrice, "combo_price").store(16, 1262586764843716143ULL),
            TABLE_FIELD(P, vatPercent, "vat_percent").store(17, 1939588389506754249ULL),
            TABLE_FIELD(P, vatPrice, "vat_price").store(18, 1139922761749183567ULL),
            TABLE_FIELD(P, isUpsize, "is_upsize").store(19, 6048518667527685658ULL),
            TABLE_FIELD(P, isUpsell, "is_upsell").store(27, 7588921782534252345ULL),
            TABLE_FIELD(P, modelType, "model_type").store(28, 6693105666685130729ULL),
            TABLE_FIELD(P, code, "code").store(20, 2325334629664765222ULL),
            TABLE_FIELD(P, isProduct, "is_product").store(21, 1504537718059655706ULL),
            TABLE_FIELD(P, discountId, "discount_id").store(23, 7283569047691632527ULL),
            TABLE_FIELD(P, discountPrice, "discount_price").store(24, 3179912428939532807ULL),
            TABLE_FIELD(P, discountPercent, "discount_percent").store(25, 3870878676970567933ULL),
            TABLE_FIELD(P, discountReason, "discount_reason").store(26, 2026019305592662935ULL),
            TABLE_FIELD(P, editableFlg, "editable_flg").store(22, 1845983292779206591ULL),
            TABLE_FIELD(P, repeatType, "repeat_type")
                .store(29, 1248661517801824802ULL)
                .with(kReadOnly),
            TABLE_FIELD(P, grandTotal, "grand_total")
                .store(30, 2080320318672292964ULL)
                .with(kReadOnly),
            TABLE_FIELD(P, productType, "product_type")
                .store(31, 9165497382264158097ULL)
                .with(kReadOnly),
        });
    return table;
}

// The elements of "nested_options" (a list or its JSON text) that are objects; none when the
// value is missing or no list.
std::optional<QList<Json>> optionNestedMaps(const Json& value) {
    if (value.is_null()) return std::nullopt;
    std::optional<Json> storage;
    const Json* list = BoundedJson::viewIfText(value, storage);
    if (list == nullptr || !list->is_array()) return std::nullopt;
    QList<Json> maps;
    for (const Json& element : *list) {
        if (element.is_object()) maps.push_back(element);
    }
    return maps;
}

ProductOptionItem optionFromMapAt(const Json& map, std::optional<std::int64_t> parentProductId,
                                  const std::optional<QString>& parentOrderItemId, int depth) {
    using catalogue_fields::valueAt;
    ProductOptionItem item;
    optionTable().read(map, item);
    item.price = ParseUtils::getDouble(catalogue_fields::valueAt(map, "price")).value_or(0);
    item.localId = ParseUtils::getString(catalogue_fields::valueAt(map, "local_id"));
    if (!item.localId) item.localId = ParseUtils::getString(catalogue_fields::valueAt(map, "id"));
    item.groupId = ParseUtils::getString(catalogue_fields::valueAt(map, "group_id"));
    if (!item.groupId)
        item.groupId = ParseUtils::getString(catalogue_fields::valueAt(map, "group_local_id"));
    item.productPrice =
        ParseUtils::getDouble(catalogue_fields::valueAt(map, "product_price")).value_or(item.price);
    if (depth < OrderDataLimits::kMaxNestedOptionDepth) {
        if (const auto maps = optionNestedMaps(catalogue_fields::valueAt(map, "nested_options"))) {
            std::vector<ProductOptionItem> options;
            for (const Json& element : *maps) {
                options.push_back(
                    optionFromMapAt(element, parentProductId, parentOrderItemId, depth + 1));
            }
            item.nestedOptions = std::move(options);
        }
    }
    item.parentProductId = parentProductId;
    item.parentOrderItemId = parentOrderItemId;
    item.rekey();
    return item;
}

Json optionToMapAt(const ProductOptionItem& item, std::optional<std::int64_t> shopId, bool fromSync,
                   int depth) {
    Json out = Json::object();
    optionTable().write(item, out, fromSync);
    if (item.units) {
        if (!shopId) shopId = CommonFunc::getShopId();
        Json units = Json::array();
        for (const UnitProduct& unit : *item.units) {
            units.push_back(unit.toJson(shopId, item.productMasterId));
        }
        BoundedJson::putNew(out, "product_master_unit", std::move(units));
    }
    // Writing never goes deeper than reading does, so what is written always reads back.
    if (item.nestedOptions && depth < OrderDataLimits::kMaxNestedOptionDepth) {
        Json list = Json::array();
        for (const ProductOptionItem& nested : *item.nestedOptions) {
            list.push_back(optionToMapAt(nested, shopId, fromSync, depth + 1));
        }
        BoundedJson::putNew(out, "nested_options", std::move(list));
    }
    return out;
}

}  // namespace

ProductOptionItem::ProductOptionItem(QString itemName, double itemPrice)
    : name(std::move(itemName)), price(itemPrice), isUpsize(false), isProduct(false) {
    rekey();
}

QString ProductOptionItem::makeCompositeId(const std::optional<QString>& localId,
                                           const std::optional<std::int64_t>& parentProductId,
                                           const std::optional<QString>& parentOrderItemId) {
    using catalogue_fields::keyPart;
    return catalogue_fields::keyPart(localId) + QLatin1Char('-') +
           catalogue_fields::keyPart(parentProductId) + QLatin1Char('-') +
           catalogue_fields::keyPart(parentOrderItemId);
}

void ProductOptionItem::rekey() {
    compositeId = optionCompositeId(*this);
}

Json ProductOptionItem::toMap(std::optional<std::int64_t> shopId, bool fromSync) const {
    return optionToMapAt(*this, shopId, fromSync, 0);
}

ProductOptionItem ProductOptionItem::fromMap(const Json& map,
                                             std::optional<std::int64_t> parentProductId,
                                             std::optional<QString> parentOrderItemId) {
    return optionFromMapAt(map, parentProductId, parentOrderItemId, 0);
}

ProductOptionItem ProductOptionItem::fromOldMap(const Json& map,
                                                std::optional<std::int64_t> parentProductId) {
    using catalogue_fields::valueAt;
    ProductOptionItem item(
        ParseUtils::getString(catalogue_fields::valueAt(map, "name")).value_or(QString()),
        ParseUtils::getDouble(catalogue_fields::valueAt(map, "price")).value_or(0));
    item.localId = ParseUtils::getString(catalogue_fields::valueAt(map, "local_id"));
    item.groupId = ParseUtils::getString(catalogue_fields::valueAt(map, "group_id"));
    if (!item.groupId)
        item.groupId = ParseUtils::getString(catalogue_fields::valueAt(map, "group_local_id"));
    item.productPrice = ParseUtils::getDouble(catalogue_fields::valueAt(map, "product_price"));
    if (!item.productPrice)
        item.productPrice = ParseUtils::getDouble(catalogue_fields::valueAt(map, "productPrice"));
    if (!item.productPrice) item.productPrice = item.price;
    item.parentProductId = parentProductId;
    item.rekey();
    return item;
}

Json ProductOptionItem::toTreatmentJson() const {
    using catalogue_fields::optionalJson;
    Json out = Json::object();
    out["local_id"] = catalogue_fields::optionalJson(localId);
    out["group_local_id"] = catalogue_fields::optionalJson(groupId);
    out["product_master_id"] = catalogue_fields::optionalJson(productMasterId);
    out["product_id"] = productId;
    out["product_type"] = catalogue_fields::optionalJson(productType);
    out["name"] = entity_table::textJson(name);
    out["quantity"] = quantity;
    out["repeat_type"] = catalogue_fields::optionalJson(repeatType);
    out["price"] = price;
    out["product_price"] = productPrice ? Json(*productPrice) : Json();
    out["editable_flg"] = catalogue_fields::optionalJson(editableFlg);
    out["grand_total"] = price * quantity;
    return out;
}

ProductOptionItem ProductOptionItem::fromResponse(const Json& response,
                                                  std::optional<std::int64_t> parentProductId) {
    using catalogue_fields::valueAt;
    auto real = [&response](const char* key) {
        return ParseUtils::getDouble(catalogue_fields::valueAt(response, key)).value_or(0);
    };
    auto integer = [&response](const char* key) {
        return ParseUtils::getInt(catalogue_fields::valueAt(response, key)).value_or(0);
    };
    ProductOptionItem item(
        ParseUtils::getString(catalogue_fields::valueAt(response, "name")).value_or(QString()),
        real("price"));
    item.localId = ParseUtils::getString(catalogue_fields::valueAt(response, "local_id"));
    item.groupId = ParseUtils::getString(catalogue_fields::valueAt(response, "group_local_id"));
    item.quantity = real("quantity");
    item.productPrice = item.price;
    item.productMasterId = integer("product_master_id");
    item.productId = integer("product_id");
    item.unitId = integer("unit_id");
    item.unitName = ParseUtils::getString(catalogue_fields::valueAt(response, "unit_name"));
    item.unitExchange = ParseUtils::getDouble(catalogue_fields::valueAt(response, "unit_exchange"));
    item.quantitative = ParseUtils::getDouble(catalogue_fields::valueAt(response, "quantitative"));
    item.comboPrice = real("combo_price");
    item.vatPercent = real("vat_percent");
    item.vatPrice = real("vat_price");
    item.code = ParseUtils::getString(catalogue_fields::valueAt(response, "code"));
    item.editableFlg = integer("editable_flg");
    item.repeatType = integer("repeat_type");
    item.grandTotal = real("grand_total");
    item.productType = integer("product_type");
    std::vector<UnitProduct> list;
    for (const Json& unit :
         catalogue_fields::listMaps(catalogue_fields::valueAt(response, "product_master_unit"))) {
        list.push_back(UnitProduct::fromProductMasterUnitResponse(unit));
    }
    item.units = std::move(list);
    item.parentProductId = parentProductId;
    item.rekey();
    return item;
}

ProductOptionItem ProductOptionItem::clone(std::optional<QString> newParentOrderItemId,
                                           std::optional<std::int64_t> newParentProductId) const {
    ProductOptionItem copy;
    optionTable().copy(*this, copy);
    if (newParentOrderItemId) copy.parentOrderItemId = std::move(newParentOrderItemId);
    if (newParentProductId) copy.parentProductId = newParentProductId;
    if (copy.parentOrderItemId != parentOrderItemId || copy.parentProductId != parentProductId) {
        copy.id.reset();
    }
    if (units) {
        std::vector<UnitProduct> unitCopies;
        unitCopies.reserve(units->size());
        for (const UnitProduct& unit : *units) unitCopies.push_back(unit.copyWith());
        copy.units = std::move(unitCopies);
    }
    copy.product = product;
    if (nestedOptions) {
        std::vector<ProductOptionItem> nested;
        nested.reserve(nestedOptions->size());
        for (const ProductOptionItem& option : *nestedOptions) {
            nested.push_back(option.clone(std::nullopt, productId));
        }
        copy.nestedOptions = std::move(nested);
    }
    copy.rekey();
    return copy;
}

bool operator==(const ProductOptionItem& a, const ProductOptionItem& b) {
    return optionTable().equal(a, b) && a.nestedOptions == b.nestedOptions;
}

const store::EntityDef<ProductOptionItem>& ProductOptionItem::storeEntity() {
    static const store::EntityDef<ProductOptionItem> def{
        "ProductOptionItem", 55, optionTable().storeFields(), {}};
    return def;
}
