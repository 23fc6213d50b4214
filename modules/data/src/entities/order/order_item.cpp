#include "data/entities/order/order_item.h"

#include "bounded_json.h"
#include "data/entities/order/order_local_ids.h"
#include "data/store/box.h"
#include "entity_table.h"
#include "order_item_internal.h"

namespace {

using entity_table::kNoCopy;
using entity_table::kNoJson;
using entity_table::kNormalOnly;
using entity_table::kRequired;
using ItemRow = entity_table::Row<OrderItem>;

Json itemOptionList(const OrderItem& item) {
    Json list = Json::array();
    for (const ProductOptionItem& option : item.options) list.push_back(option.toMap());
    return list;
}

void itemWriteOptions(const ItemRow&, const OrderItem& item, Json& out, const char* key,
                      bool svMode) {
    Json list = itemOptionList(item);
    BoundedJson::putNew(out, key, svMode ? Json(list.dump()) : std::move(list));
}

void itemWriteComboChild(const ItemRow&, const OrderItem& item, Json& out, const char* key, bool) {
    Json list = Json::array();
    for (const OrderItem& child : item.comboChild) list.push_back(child.toMap(false));
    BoundedJson::putNew(out, key, std::move(list));
}

const entity_table::Table<OrderItem>& itemTable() {
    using store::PropertyFlags::kObjectId;
    using store::PropertyFlags::kStringKey;
    using I = OrderItem;
    static const entity_table::Table<I> table(
        "OrderItem",
        {
            TABLE_FIELD(I, id, nullptr)
                .store(1, 6781472095030429529ULL, kObjectId)
                .with(kNoJson | kNoCopy),
            TABLE_FIELD(I, orderProductLocalId, "order_product_local_id")
                .store(2, 2807130484009225118ULL, kStringKey)
                .with(kRequired),
            TABLE_FIELD(I, orderId, "order_id").store(3, 3020371676106132086ULL).with(kRequired),
            TABLE_FIELD(I, shopId, "shop_id").store(4, 4621346906181356337ULL).with(kRequired),
            TABLE_FIELD(I, orderProductVersionCode, "order_product_version_code")
                .store(5, 8822863641106150575ULL)
                .orElse(1),
            TABLE_FIELD(I, productId, "product_id")
                .store(6, 4242670537831249169ULL)
                .with(kRequired),
            TABLE_FIELD(I, productMasterId, "product_master_id")
                .store(7, 216531734060273730ULL)
                .with(kRequired),
            TABLE_FIELD(I, productName, "product_name")
                .store(8, 6823592383920482024ULL)
                .with(kRequired),
            TABLE_FIELD(I, productExtendId, "product_extend_id").store(9, 5383286402379033129ULL),
            TABLE_FIELD(I, batchNo, "batch_no").store(10, 4524782379598445592ULL),
            TABLE_FIELD(I, batchExpireDate, "batch_expire_date").store(11, 3761521166971611406ULL),
            TABLE_FIELD(I, unitId, "unit_id").store(12, 2157835616034736445ULL),
            TABLE_FIELD(I, unitName, "unit_name").store(13, 2945835603929086218ULL),
            TABLE_FIELD(I, primaryUnitConvert, "primary_unit_convert")
                .store(14, 4164190806212220711ULL),
            TABLE_FIELD(I, number, "number").store(15, 2369743990335997955ULL),
            TABLE_FIELD(I, price, "price").store(16, 3377376403617207924ULL),
            TABLE_FIELD(I, discountPrice, "discount_price").store(17, 9008271748043924186ULL),
            TABLE_FIELD(I, discountPercent, "discount_percent").store(18, 7726790546622999474ULL),
            TABLE_FIELD(I, discountReason, "discount_reason").store(19, 4410229540685043216ULL),
            TABLE_FIELD(I, discountId, "discount_id").store(20, 354312468813615625ULL),
            TABLE_FIELD(I, productTaxPercent, "product_tax_percent")
                .store(21, 6299374899734895770ULL),
            TABLE_FIELD(I, productTaxPrice, "product_tax_price").store(22, 999268390397958473ULL),
            TABLE_FIELD(I, cancelReason, "cancel_reason").store(23, 4816737359550064993ULL),
            TABLE_FIELD(I, transferFrom, "transfer_from").store(24, 7956789381309267571ULL),
            TABLE_FIELD(I, noteProduct, "note_product").store(25, 4680334513211302011ULL),
            TABLE_FIELD(I, shiftId, "shift_id").store(26, 9205242310001519941ULL),
            TABLE_FIELD(I, paidDate, "paid_date").store(27, 825035584408181082ULL),
            TABLE_FIELD(I, type, "type").store(28, 8474775112247575632ULL),
            TABLE_FIELD(I, extraName, "extra_name").store(29, 6557202817667425056ULL),
            TABLE_FIELD(I, priceExtra, "price_extra").store(30, 6908308422591553327ULL),
            TABLE_FIELD(I, regdate, "regdate").store(31, 6890679624467132620ULL),
            TABLE_FIELD(I, lastUpdate, "last_update").store(32, 2504817642579914740ULL),
            TABLE_FIELD(I, status, "status").store(33, 3420447287663062272ULL),
            TABLE_FIELD(I, orderProductStatus, "order_product_status")
                .store(34, 1912901672510643088ULL),
            TABLE_FIELD(I, orderProductExtraStatus, "order_product_extra_status")
                .store(35, 2374237279196838737ULL),
            TABLE_FIELD(I, regdateLocal, "regdate_local").store(36, 8295604888235976990ULL),
            TABLE_FIELD(I, lastUpdateLocal, "last_update_local").store(37, 1198307393798418343ULL),
            TABLE_FIELD(I, printDateLocal, "print_date_local").store(38, 6600185080483394914ULL),
            TABLE_FIELD(I, nameSortOrderFood, "name_sort_order_food")
                .store(39, 8344756102855948981ULL),
            TABLE_FIELD(I, orderIndexOrderFood, "order_index_order_food")
                .store(40, 314853265909423830ULL),
            TABLE_FIELD(I, extra, "extra").store(41, 8230367470363192081ULL),
            TABLE_FIELD(I, paidRegdate, "paid_regdate").store(42, 1200893923579272005ULL),
            TABLE_FIELD(I, orderProductInvalid, "order_product_invalid")
                .store(43, 6988320204059090820ULL),
            TABLE_FIELD(I, orderProductInprice, "order_product_inprice")
                .store(44, 1915703190758285226ULL),
            TABLE_FIELD(I, orderProductBusinessDate, "order_product_business_date")
                .store(45, 8683352560133852883ULL),
            TABLE_FIELD(I, promotionDetailId, "promotion_detail_id")
                .store(46, 2941423629707668733ULL),
            TABLE_FIELD(I, originalReflocalitem, "original_reflocalitem")
                .store(47, 5236469218355531970ULL),
            TABLE_FIELD(I, itemextraMemo1, "itemextra_memo1").store(48, 6657110442416522020ULL),
            TABLE_FIELD(I, itemextraMemo2, "itemextra_memo2").store(49, 1967969992802864354ULL),
            TABLE_FIELD(I, pricePolicyId, "price_policy_id").store(50, 5957589460451504424ULL),
            TABLE_FIELD(I, orderProductAccountId, "order_product_account_id")
                .store(51, 7377040141597744705ULL),
            TABLE_FIELD(I, orderProductAccountName, "order_product_account_name")
                .store(52, 5404059669945265600ULL),
            TABLE_FIELD(I, orderProductCategoryId, "order_product_category_id")
                .store(53, 7535091041278264323ULL),
            TABLE_FIELD(I, orderProductCategoryName, "order_product_category_name")
                .store(54, 703334924945413292ULL),
            TABLE_FIELD(I, orderProductParentId, "order_product_parent_id")
                .store(55, 8193452576892861239ULL),
            TABLE_FIELD(I, inventoryCreatedFlg, "inventory_created_flg")
                .store(56, 8081881279808748303ULL),
            TABLE_FIELD(I, commission, "commission").store(57, 1923691362451400020ULL),
            TABLE_FIELD(I, productType, "product_type").store(58, 436420912058181104ULL),
            TABLE_FIELD(I, tableId, "table_id").store(59, 5206102484392873310ULL),
            TABLE_FIELD(I, tableName, "table_name").store(60, 3316316281103886075ULL),
            TABLE_FIELD(I, areaId, "area_id").store(61, 760024140341145471ULL),
            TABLE_FIELD(I, areaName, "area_name").store(62, 6910230269456646486ULL),
            TABLE_FIELD(I, fromTime, "from_time").store(63, 1845971210763266290ULL),
            TABLE_FIELD(I, toTime, "to_time").store(64, 8767631026537075677ULL),
            TABLE_FIELD(I, unitType, "unit_type").store(65, 5172836486155813951ULL),
            TABLE_FIELD(I, productUnitType, "product_unit_type").store(66, 5048582361193323623ULL),
            TABLE_FIELD(I, itemAccountServiceIds, "item_account_service_ids")
                .store(67, 6610986808188625900ULL),
            TABLE_FIELD(I, batchId, "batch_id").store(68, 439030302508437672ULL),
            TABLE_FIELD(I, originalPrice, "original_price").store(69, 1044049583748124435ULL),
            TABLE_FIELD(I, grandTotal, "grand_total").store(70, 251770626067661337ULL),
            TABLE_FIELD(I, startTime, "start_time").store(71, 5314055201570476005ULL),
            TABLE_FIELD(I, endTime, "end_time").store(72, 1494035543301634088ULL),
            TABLE_FIELD(I, productPrice, "product_price").store(73, 6996863146192888812ULL),
            TABLE_FIELD(I, cardType, "card_type").store(74, 6080407108586273784ULL),
            TABLE_FIELD(I, expiration, "expiration").store(75, 3472731251468701593ULL),
            TABLE_FIELD(I, verifyOtpFlg, "verify_otp_flg").store(76, 2069193357741399886ULL),
            TABLE_FIELD(I, priceEditableFlg, "price_editable_flg")
                .store(77, 8565948757002356788ULL),
            TABLE_FIELD(I, cardAmount, "card_amount").store(78, 1342004511136044312ULL),
            TABLE_FIELD(I, cardDiscountPercent, "card_discount_percent")
                .store(79, 1984293551195884347ULL),
            TABLE_FIELD(I, cardDecreaseCommissionFlg, "card_decrease_commission_flg")
                .store(80, 2357130675305476361ULL),
            TABLE_FIELD(I, createdCustomerInventoryFlg, "created_customer_inventory_flg")
                .store(81, 5948310086336879225ULL),
            TABLE_FIELD(I, customerTreatmentCardUseFlg, "customer_treatment_card_use_flg")
                .store(82, 5046036586106099534ULL),
            TABLE_FIELD(I, customerTreatmentCardId, "customer_treatment_card_id")
                .store(83, 3780382985819364420ULL),
            TABLE_FIELD(I, customerTreatmentCardUseQuantity, "customer_treatment_card_use_quantity")
                .store(84, 4537376924296306176ULL),
            TABLE_FIELD(I, printPlaces, "print_places").store(85, 2645841829043985505ULL),
            TABLE_FIELD(I, surchargePrice, "surcharge_price").store(86, 3810086050555187970ULL),
            TABLE_FIELD(I, surchargePercent, "surcharge_percent").store(87, 2524233632734531239ULL),
            TABLE_FIELD(I, surchargeReason, "surcharge_reason").store(88, 6437919206719523174ULL),
            TABLE_FIELD(I, surchargeId, "surcharge_id").store(89, 5405008243996055752ULL),
            TABLE_FIELD(I, timesPrinted, "times_printed").store(90, 7225674624054742873ULL),
            TABLE_FIELD(I, productNameTranslations, "product_name_translations")
                .store(91, 6206818737582756173ULL),
            TABLE_FIELD(I, orderProductSourceType, "order_product_source_type")
                .store(93, 8179232609925468334ULL),
            TABLE_FIELD(I, orderProductSourceId, "order_product_source_id")
                .store(94, 3224691520406059293ULL),
            TABLE_FIELD(I, orderProductToppingFlg, "order_product_topping_flg")
                .store(95, 3744479768234884007ULL),
            entity_table::custom<I>("options", itemWriteOptions, nullptr),
            TABLE_FIELD(I, isSelected, "is_selected"),
            entity_table::custom<I>("combo_child", itemWriteComboChild, nullptr, kNormalOnly),
            TABLE_FIELD(I, comboPrice, "combo_price").store(96, 4617399294323502438ULL),
            TABLE_FIELD(I, unitTime, "unit_time"),
            TABLE_FIELD(I, unitValue, "unit_value"),
            TABLE_FIELD(I, partnerWarehouseCode, "partner_warehouse_code")
                .store(97, 8481427481966155082ULL),
            TABLE_FIELD(I, timeOfUse, "time_of_use").store(98, 3843600685391461625ULL),
            TABLE_FIELD(I, originalNumber, "original_number"),
            TABLE_FIELD(I, productCode, "product_code").store(99, 4406966499885680629ULL),
            TABLE_FIELD(I, totalReturnedQuantity, "number_return")
                .store(100, 5722955947071241498ULL),
            TABLE_FIELD(I, returnFlag, "return_flag").store(101, 1512719238001569273ULL),
            TABLE_FIELD(I, returnType, "return_type").store(102, 7624041640757986066ULL),
            TABLE_FIELD(I, combo, "combo").store(103, 1113462531251569700ULL),
            TABLE_FIELD(I, originalLocalId, nullptr).with(kNoJson),
            TABLE_FIELD(I, selectedReturnQuantity, nullptr).with(kNoJson),
            TABLE_FIELD(I, productThumbnail, nullptr).with(kNoJson),
        });
    return table;
}

// The keys of the short form, each written as the full form writes it ("options" aside).
constexpr const char* kItemShortKeys[] = {"order_product_local_id",
                                          "order_id",
                                          "product_id",
                                          "shop_id",
                                          "product_master_id",
                                          "product_name",
                                          "order_product_category_id",
                                          "order_product_category_name",
                                          "unit_id",
                                          "unit_name",
                                          "number",
                                          "price",
                                          "status",
                                          "product_price",
                                          "discount_price",
                                          "discount_percent",
                                          "product_tax_percent",
                                          "product_tax_price",
                                          "grand_total",
                                          "print_places",
                                          "surcharge_price",
                                          "surcharge_percent",
                                          "customer_treatment_card_id",
                                          "customer_treatment_card_use_quantity",
                                          "customer_treatment_card_use_flg",
                                          "order_product_parent_id",
                                          "options",
                                          "combo",
                                          "note_product"};

const std::vector<const ItemRow*>& itemShortRows() {
    static const std::vector<const ItemRow*> rows = [] {
        std::vector<const ItemRow*> out;
        for (const char* key : kItemShortKeys) out.push_back(itemTable().row(key));
        return out;
    }();
    return rows;
}

const Json& itemValue(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

std::vector<ProductOptionItem> itemReadOptions(const Json& value, std::int64_t productId,
                                               const QString& lineId) {
    std::vector<ProductOptionItem> options;
    std::optional<Json> storage;
    const Json* decoded = BoundedJson::viewIfText(value, storage);
    if (!decoded) return options;
    auto add = [&](const Json& element) {
        if (element.is_object()) {
            options.push_back(ProductOptionItem::fromMap(element, productId, lineId));
        }
    };
    if (decoded->is_object()) {
        add(*decoded);
    } else if (decoded->is_array()) {
        for (const Json& element : *decoded) add(element);
    }
    return options;
}

OrderItem itemReadAt(const Json& map, int comboDepth);

// A combo child that cannot be read is left out; its siblings are kept.
std::vector<OrderItem> itemReadComboChildren(const Json& value, int comboDepth) {
    std::vector<OrderItem> children;
    if (comboDepth >= OrderDataLimits::kMaxComboDepth) return children;
    std::optional<Json> storage;
    const Json* decoded = BoundedJson::viewIfText(value, storage);
    if (!decoded || !decoded->is_array()) return children;
    for (const Json& element : *decoded) {
        std::optional<Json> childStorage;
        const Json* child = BoundedJson::viewIfText(element, childStorage);
        if (!child || !child->is_object()) continue;
        try {
            children.push_back(itemReadAt(*child, comboDepth + 1));
        } catch (const EntityFormatError&) {
        }
    }
    return children;
}

OrderItem itemReadAt(const Json& map, int comboDepth) {
    if (!map.is_object()) {
        throw EntityFormatError(QStringLiteral("OrderItem: the line is not a JSON object"));
    }
    OrderItem item;
    itemTable().read(map, item);
    item.comboChild = itemReadComboChildren(itemValue(map, "combo_child"), comboDepth);
    item.options.set(
        itemReadOptions(itemValue(map, "options"), item.productId, item.orderProductLocalId));
    return item;
}

// Copies of the combo children of a line that became a new line: each child is a new line too,
// under the new parent.
std::vector<OrderItem> itemCloneChildren(const std::vector<OrderItem>& children,
                                         const std::optional<QString>& orderId,
                                         const std::optional<QString>& newParentId) {
    std::vector<OrderItem> copies;
    copies.reserve(children.size());
    for (const OrderItem& child : children) {
        if (!newParentId) {
            copies.push_back(child.clone(orderId, std::nullopt));
            continue;
        }
        OrderItem copy = child.clone(orderId, OrderLocalIds::randomId(child.shopId));
        copy.orderProductParentId = newParentId;
        copies.push_back(std::move(copy));
    }
    return copies;
}

}  // namespace

OrderItem::OrderItem(QString orderProductLocalIdValue, QString orderIdValue,
                     std::int64_t shopIdValue, std::int64_t productIdValue,
                     std::int64_t productMasterIdValue, QString productNameValue)
    : orderProductLocalId(std::move(orderProductLocalIdValue)),
      orderId(std::move(orderIdValue)),
      shopId(shopIdValue),
      orderProductVersionCode(1),
      productId(productIdValue),
      productMasterId(productMasterIdValue),
      productName(std::move(productNameValue)),
      discountReason(QStringLiteral("")),
      discountId(0),
      inventoryCreatedFlg(-1.0),
      printPlaces(QStringLiteral("")),
      surchargeReason(QStringLiteral("")),
      surchargeId(0),
      timesPrinted(0) {}

Json OrderItem::toMap(bool svMode) const {
    Json out = Json::object();
    itemTable().write(*this, out, svMode);
    return out;
}

Json OrderItem::toShortMap() const {
    Json out = Json::object();
    out.get_ref<Json::object_t&>().reserve(std::size(kItemShortKeys));
    for (const ItemRow* row : itemShortRows()) {
        // "options" is always the JSON text of the list in the short form.
        row->write(*row, *this, out, row->key, std::string_view(row->key) == "options");
    }
    return out;
}

OrderItem OrderItem::fromMap(const Json& map) {
    if (BoundedJson::deeperThan(map, OrderDataLimits::kMaxJsonDepth)) {
        throw EntityFormatError(QStringLiteral("OrderItem: the line is nested too deeply"));
    }
    return itemReadAt(map, 0);
}

namespace order_item_internal {
OrderItem readChecked(const Json& map) {
    return itemReadAt(map, 0);
}
}  // namespace order_item_internal

OrderItem OrderItem::clone(std::optional<QString> newOrderId,
                           std::optional<QString> newLocalId) const {
    OrderItem copy;
    itemTable().copy(*this, copy);
    if (newOrderId) copy.orderId = *newOrderId;
    if (newLocalId) copy.orderProductLocalId = *newLocalId;
    std::vector<ProductOptionItem> optionCopies;
    optionCopies.reserve(options.size());
    for (const ProductOptionItem& option : options) {
        ProductOptionItem optionCopy = option.clone(newLocalId);
        // Under a new line the option is a row of its own; keeping the source's row id would
        // take that row away from the source line.
        if (newLocalId) optionCopy.id.reset();
        optionCopies.push_back(std::move(optionCopy));
    }
    copy.options.set(std::move(optionCopies));
    copy.comboChild = itemCloneChildren(comboChild, newOrderId, newLocalId);
    return copy;
}

bool operator==(const OrderItem& a, const OrderItem& b) {
    return itemTable().equal(a, b) && a.options.items() == b.options.items() &&
           a.comboChild == b.comboChild;
}

bool OrderItem::equalStoredFields(const OrderItem& other) const {
    return itemTable().equalStored(*this, other);
}

namespace {

// Full-form keys that a server line does not fill; the line keeps its defaults there.
bool itemServerLineSkips(std::string_view key) {
    static constexpr std::string_view kSkipped[] = {"order_product_local_id",
                                                    "paid_regdate",
                                                    "order_product_invalid",
                                                    "order_product_inprice",
                                                    "product_code",
                                                    "options",
                                                    "is_selected",
                                                    "combo_child",
                                                    "unit_time",
                                                    "unit_value",
                                                    "original_number"};
    for (std::string_view skipped : kSkipped) {
        if (key == skipped) return true;
    }
    return false;
}

// The server line's "options": the JSON text of a list of option maps. Anything unreadable
// leaves the line without options.
std::vector<ProductOptionItem> itemServerOptions(const Json& value, std::int64_t productId,
                                                 const QString& lineId) {
    const std::optional<Json> decoded = BoundedJson::decodeIfText(value);
    if (!decoded || !decoded->is_array()) return {};
    std::vector<ProductOptionItem> options;
    for (const Json& element : *decoded) {
        const std::optional<Json> map = BoundedJson::decodeIfText(element);
        if (!map) return {};
        if (map->is_object()) {
            options.push_back(ProductOptionItem::fromMap(*map, productId, lineId));
        }
    }
    return options;
}

}  // namespace

OrderItem OrderItem::fromResponseJson(const Json& serverLine) {
    if (!serverLine.is_object()) {
        throw EntityFormatError(QStringLiteral("OrderItem: the server line is not a JSON object"));
    }
    if (BoundedJson::deeperThan(serverLine, OrderDataLimits::kMaxJsonDepth)) {
        throw EntityFormatError(QStringLiteral("OrderItem: the server line is nested too deeply"));
    }
    if (!ParseUtils::getString(itemValue(serverLine, "id"))) {
        throw EntityFormatError(QStringLiteral("OrderItem: \"id\" of the server line is missing"));
    }
    Json input = Json::object();
    BoundedJson::putNew(input, "order_product_local_id", Json(itemValue(serverLine, "id")));
    for (const ItemRow& row : itemTable().rows()) {
        if (!row.key || itemServerLineSkips(row.key)) continue;
        const auto it = serverLine.find(row.key);
        if (it != serverLine.end()) BoundedJson::putNew(input, row.key, Json(*it));
    }
    // Values a server line may leave out and a line must have.
    auto fill = [&input](const char* key, auto readable, Json fallback) {
        if (!readable(itemValue(input, key))) input[key] = std::move(fallback);
    };
    const auto isInt = [](const Json& v) { return ParseUtils::getInt(v).has_value(); };
    const auto isReal = [](const Json& v) { return ParseUtils::getDouble(v).has_value(); };
    const auto isText = [](const Json& v) { return ParseUtils::getString(v).has_value(); };
    fill("product_master_id", isInt, Json(0));
    fill("product_name", isText, Json(""));
    fill("number", isReal, Json(1.0));
    fill("print_places", isText, Json(""));

    OrderItem item;
    itemTable().read(input, item);
    item.options.set(itemServerOptions(itemValue(serverLine, "options"), item.productId,
                                       item.orderProductLocalId));
    return item;
}

namespace {

// Options are written by their composite key: an option that still carries the row id of another
// row (a catalogue option it was copied from, or the option of the line this line was copied
// from) gets a row of its own instead of overwriting that row.
store::RelationField<OrderItem> itemOptionsRelation() {
    store::RelationField<OrderItem> relation = store::relation<&OrderItem::options>("options", 6);
    relation.write = [](store::Store& s, OrderItem& line, std::uint32_t relationId,
                        std::int64_t ownerId) {
        store::Box<ProductOptionItem>& box = s.box<ProductOptionItem>();
        for (ProductOptionItem& option : line.options.itemsForWrite()) {
            if (!option.id || *option.id == 0) continue;
            const std::optional<ProductOptionItem> stored = box.get(*option.id);
            if (!stored || stored->compositeId != option.compositeId) option.id.reset();
        }
        store::detail::writeToMany<ProductOptionItem>(s, line.options, relationId, ownerId);
    };
    return relation;
}

}  // namespace

const store::EntityDef<OrderItem>& OrderItem::storeEntity() {
    static const store::EntityDef<OrderItem> def{
        "OrderItem", 20, itemTable().storeFields(), {itemOptionsRelation()}};
    return def;
}
