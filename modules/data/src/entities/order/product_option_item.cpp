#include "data/entities/order/product_option_item.h"

#include "bounded_json.h"
#include "data/store/box.h"
#include "entity_table.h"

namespace {

using entity_table::kNoJson;
using entity_table::kReadOnly;
using entity_table::kWriteOnly;
using OptionRow = entity_table::Row<ProductOptionItem>;

void optionWriteGroupLocalId(const OptionRow&, const ProductOptionItem& o, Json& out,
                             const char* key, bool) {
    BoundedJson::putNew(out, key, entity_table::Kind<std::optional<QString>>::write(o.groupId));
}

void optionWriteNested(const OptionRow&, const ProductOptionItem& o, Json& out, const char* key,
                       bool fromSync) {
    if (!o.nestedOptions) return;
    Json list = Json::array();
    for (const ProductOptionItem& nested : *o.nestedOptions) {
        list.push_back(nested.toMap(std::nullopt, fromSync));
    }
    BoundedJson::putNew(out, key, std::move(list));
}

const entity_table::Table<ProductOptionItem>& optionTable() {
    using store::PropertyFlags::kObjectId;
    using store::PropertyFlags::kStringKey;
    using P = ProductOptionItem;
    static const entity_table::Table<P> table(
        "ProductOptionItem",
        {
            TABLE_FIELD(P, id, nullptr).store(1, 1824166105839944229ULL, kObjectId).with(kNoJson),
            TABLE_FIELD(P, compositeId, nullptr)
                .store(2, 7194424210534356237ULL, kStringKey)
                .with(kNoJson),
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
            entity_table::custom<P>("nested_options", optionWriteNested, nullptr),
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

ProductOptionItem optionFromMapAt(const Json& map, std::optional<std::int64_t> parentProductId,
                                  const std::optional<QString>& parentOrderItemId, int depth) {
    ProductOptionItem item;
    optionTable().read(map, item);
    auto value = [&map](const char* key) -> const Json& {
        static const Json kNull;
        if (!map.is_object()) return kNull;
        const auto it = map.find(key);
        return it == map.end() ? kNull : *it;
    };
    item.price = ParseUtils::getDouble(value("price")).value_or(0);
    item.localId = ParseUtils::getString(value("local_id"));
    if (!item.localId) item.localId = ParseUtils::getString(value("id"));
    item.groupId = ParseUtils::getString(value("group_id"));
    if (!item.groupId) item.groupId = ParseUtils::getString(value("group_local_id"));
    item.productPrice = ParseUtils::getDouble(value("product_price")).value_or(item.price);
    if (depth < OrderDataLimits::kMaxNestedOptionDepth) {
        const Json& nested = value("nested_options");
        if (!nested.is_null()) {
            std::optional<Json> storage;
            if (const Json* list = BoundedJson::viewIfText(nested, storage);
                list && list->is_array()) {
                std::vector<ProductOptionItem> options;
                for (const Json& element : *list) {
                    if (!element.is_object()) continue;
                    options.push_back(
                        optionFromMapAt(element, parentProductId, parentOrderItemId, depth + 1));
                }
                item.nestedOptions = std::move(options);
            }
        }
    }
    item.parentProductId = parentProductId;
    item.parentOrderItemId = parentOrderItemId;
    item.rekey();
    return item;
}

}  // namespace

ProductOptionItem::ProductOptionItem(QString itemName, double itemPrice)
    : name(std::move(itemName)), price(itemPrice), isUpsize(false), isProduct(false) {
    rekey();
}

QString ProductOptionItem::makeCompositeId(const std::optional<QString>& localId,
                                           const std::optional<std::int64_t>& parentProductId,
                                           const std::optional<QString>& parentOrderItemId) {
    const QString null = QStringLiteral("null");
    return localId.value_or(null) + QLatin1Char('-') +
           (parentProductId ? QString::number(*parentProductId) : null) + QLatin1Char('-') +
           parentOrderItemId.value_or(null);
}

void ProductOptionItem::rekey() {
    compositeId = makeCompositeId(localId, parentProductId, parentOrderItemId);
}

Json ProductOptionItem::toMap(std::optional<std::int64_t>, bool fromSync) const {
    Json out = Json::object();
    optionTable().write(*this, out, fromSync);
    return out;
}

ProductOptionItem ProductOptionItem::fromMap(const Json& map,
                                             std::optional<std::int64_t> parentProductId,
                                             std::optional<QString> parentOrderItemId) {
    return optionFromMapAt(map, parentProductId, parentOrderItemId, 0);
}

ProductOptionItem ProductOptionItem::clone(std::optional<QString> newParentOrderItemId,
                                           std::optional<std::int64_t> newParentProductId) const {
    ProductOptionItem copy;
    optionTable().copy(*this, copy);
    if (newParentOrderItemId) copy.parentOrderItemId = std::move(newParentOrderItemId);
    if (newParentProductId) copy.parentProductId = newParentProductId;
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
