#include "data/entities/order/order.h"

#include <string_view>

#include "bounded_json.h"
#include "data/entities/order/order_bill_info.h"
#include "data/store/box.h"
#include "entity_table.h"
#include "order_dates.h"
#include "order_internal.h"
#include "order_item_internal.h"

namespace {

using entity_table::kNoCopy;
using entity_table::kNoJson;
using entity_table::kRequired;
using entity_table::kServerOnly;
using OrderRow = entity_table::Row<Order>;
using entity_table::Kind;

void orderWriteOrderStatus(const OrderRow&, const Order& o, Json& out, const char* key, bool) {
    BoundedJson::putNew(out, key, Kind<std::optional<std::int64_t>>::write(o.status));
}

void orderWriteMergedIds(const OrderRow&, const Order& o, Json& out, const char* key, bool) {
    const std::optional<QStringList> ids = OrderBillInfoExt::parseMergedOrderIds(o);
    BoundedJson::putNew(out, key, ids ? Kind<QStringList>::write(*ids) : Json());
}

void orderWriteLines(const OrderRow&, const Order& o, Json& out, const char* key, bool svMode) {
    Json list = Json::array();
    for (const OrderItem& line : o.orderItems) list.push_back(line.toMap(svMode));
    BoundedJson::putNew(out, key, std::move(list));
}

void orderWriteKitchenLines(const OrderRow&, const Order& o, Json& out, const char* key, bool) {
    Json list = Json::array();
    for (const OrderItem& line : o.itemsForPrintKitchen) list.push_back(line.toMap(false));
    BoundedJson::putNew(out, key, std::move(list));
}

// All or nothing: a line that cannot be read leaves the kitchen list empty.
void orderReadKitchenLines(const OrderRow&, const Json& value, Order& o, const char*) {
    o.itemsForPrintKitchen.clear();
    const std::optional<Json> decoded = BoundedJson::decodeIfText(value);
    if (!decoded || !decoded->is_array()) return;
    if (decoded->size() > std::size_t(OrderDataLimits::kMaxLinesPerOrder)) return;
    std::vector<OrderItem> lines;
    for (const Json& element : *decoded) {
        const std::optional<Json> map = BoundedJson::decodeIfText(element);
        if (!map) return;
        if (!map->is_object()) continue;
        try {
            lines.push_back(OrderItem::fromMap(*map));
        } catch (const EntityFormatError&) {
            return;
        }
    }
    o.itemsForPrintKitchen = std::move(lines);
}

void orderWriteTags(const OrderRow&, const Order& o, Json& out, const char* key, bool) {
    BoundedJson::putNew(out, key, Json(Kind<QStringList>::write(o.tags).dump()));
}

// A JSON array, the JSON text of one, or comma-separated text.
void orderReadTags(const OrderRow&, const Json& value, Order& o, const char*) {
    o.tags.clear();
    if (value.is_string() && BoundedJson::textTooLargeOrDeep(value.get_ref<const std::string&>())) {
        return;
    }
    o.tags = ParseUtils::getPrimitiveList<QString>(value).value_or(QList<QString>{});
}

const entity_table::Table<Order>& orderTable() {
    using store::PropertyFlags::kObjectId;
    using store::PropertyFlags::kStringKey;
    using O = Order;
    static const entity_table::Table<O> table(
        "Order",
        {
            TABLE_FIELD(O, id, nullptr)
                .store(1, 8929315508580861278ULL, kObjectId)
                .with(kNoJson | kNoCopy),
            TABLE_FIELD(O, localId, "local_id")
                .sv("order_local_id")
                .store(2, 2060314547468178845ULL, kStringKey)
                .with(kRequired),
            TABLE_FIELD(O, shopId, "shop_id").store(19, 1312252136737817567ULL).with(kRequired),
            TABLE_FIELD(O, code, "code").store(3, 6816503840481617433ULL),
            TABLE_FIELD(O, status, "status").store(4, 8173257449555210562ULL),
            entity_table::custom<O>("order_status", orderWriteOrderStatus, nullptr, kServerOnly),
            TABLE_FIELD(O, type, "type").store(5, 8512453215143212104ULL),
            TABLE_FIELD(O, channelId, "channel_id").store(6, 665761842683274060ULL),
            TABLE_FIELD(O, channelName, "channel_name").store(7, 4572213552416822198ULL),
            TABLE_FIELD(O, note, "note").store(8, 4664474112871313035ULL),
            TABLE_FIELD(O, personNum, "person_num").store(9, 4503613322505922156ULL).orElse(1),
            TABLE_FIELD(O, orderAccountId, "order_account_id").store(10, 8289183753229470404ULL),
            TABLE_FIELD(O, orderAccountName, "order_account_name")
                .store(11, 3497926802557046853ULL),
            TABLE_FIELD(O, cashierId, "cashier_id").store(12, 8465599157041457843ULL),
            TABLE_FIELD(O, cashierName, "cashier_name").store(13, 6919505467299673094ULL),
            TABLE_FIELD(O, customerId, "customer_id").store(14, 9153352250078151780ULL),
            TABLE_FIELD(O, customerName, "customer_name").store(15, 868742077101991162ULL),
            TABLE_FIELD(O, customeEmail, "custome_email").store(16, 2751801362123693469ULL),
            TABLE_FIELD(O, customerPhoneNumber, "customer_phone_number")
                .store(17, 2165264154049761913ULL),
            TABLE_FIELD(O, customerAddress, "customer_address").store(18, 3611916904261267135ULL),
            TABLE_FIELD(O, tableId, "table_id").store(20, 2607188426467152229ULL),
            TABLE_FIELD(O, tableName, "table_name").store(21, 987867625765164051ULL),
            TABLE_FIELD(O, assetId, "asset_id").store(22, 3756780269281658189ULL),
            TABLE_FIELD(O, shiftId, "shift_id").store(23, 5190470839487813271ULL),
            TABLE_FIELD(O, shiftName, "shift_name").store(24, 5321097243686335628ULL),
            TABLE_FIELD(O, shiftLocalId, "shift_local_id").store(25, 4969564064813077472ULL),
            TABLE_FIELD(O, promotionId, "promotion_id").store(26, 1244186447263025980ULL),
            TABLE_FIELD(O, cancelReason, "cancel_reason").store(27, 6310273427709661203ULL),
            TABLE_FIELD(O, discountId, "discount_id").store(28, 5180272930145280198ULL),
            TABLE_FIELD(O, discountPrice, "discount_price").store(29, 5153771475672006101ULL),
            TABLE_FIELD(O, discountPercent, "discount_percent").store(30, 1784487656963895774ULL),
            TABLE_FIELD(O, partnerDiscount, "partner_discount").store(31, 4454003836221602603ULL),
            TABLE_FIELD(O, partnerDiscountPercent, "partner_discount_percent")
                .store(32, 4580752703934059838ULL),
            TABLE_FIELD(O, partnerDiscountCreateDebtFlg, "partner_discount_create_debt_flg")
                .store(33, 1407283070907504249ULL),
            TABLE_FIELD(O, discountReason, "discount_reason").store(34, 1923161320563315059ULL),
            TABLE_FIELD(O, surchargeId, "surcharge_id").store(35, 2530335662894823171ULL),
            TABLE_FIELD(O, surchargePrice, "surcharge_price").store(36, 3031325930164294457ULL),
            TABLE_FIELD(O, surchargePercent, "surcharge_percent").store(37, 2977086570810434015ULL),
            TABLE_FIELD(O, surchargeReason, "surcharge_reason").store(38, 8251205570571868140ULL),
            TABLE_FIELD(O, shippingPrice, "shipping_price").store(39, 1337815429461375022ULL),
            TABLE_FIELD(O, taxPrice, "tax_price").store(40, 4129122470407081340ULL),
            TABLE_FIELD(O, taxPercent, "tax_percent").store(41, 2697020539022144981ULL),
            TABLE_FIELD(O, totalPrice, "total_price").store(42, 794311792800788601ULL),
            TABLE_FIELD(O, paidTotal, "paid_total").store(43, 4974865403851298815ULL),
            TABLE_FIELD(O, total, "total").store(44, 2583885218375224559ULL),
            TABLE_FIELD(O, grandTotal, "grand_total").store(45, 2584567394237220758ULL),
            TABLE_FIELD(O, paymentStatus, "payment_status").store(46, 856884216239140511ULL),
            TABLE_FIELD(O, multipayMethod, "multipay_method").store(47, 7974418751567433538ULL),
            TABLE_FIELD(O, deviceId, "device_id").store(48, 5014942947452969469ULL),
            TABLE_FIELD(O, regdate, "regdate").store(49, 2591165932827754029ULL),
            TABLE_FIELD(O, orderDate, "order_date").store(50, 812261037308930110ULL),
            TABLE_FIELD(O, lastUpdate, "last_update").store(51, 1548175391641516129ULL),
            TABLE_FIELD(O, regdateLocal, "regdate_local").store(52, 7488191442821705921ULL),
            TABLE_FIELD(O, lastUpdateLocal, "last_update_local").store(53, 3720263003458349524ULL),
            TABLE_FIELD(O, paidDate, "paid_date").store(54, 3764325112583393809ULL),
            TABLE_FIELD(O, printDate, "print_date").store(55, 1766235946585694921ULL),
            TABLE_FIELD(O, returnDate, "return_date").store(56, 2203581319494914323ULL),
            TABLE_FIELD(O, timesPrinted, "times_printed").store(57, 6011365163512003095ULL),
            TABLE_FIELD(O, versionCode, "version_code").store(58, 6222645620086926401ULL),
            TABLE_FIELD(O, regdateBusinessDate, "regdate_business_date")
                .store(59, 1201220251639081105ULL),
            TABLE_FIELD(O, businessDate, "business_date").store(60, 8013024894714581057ULL),
            TABLE_FIELD(O, lastUpdateTimestamp, "last_update_timestamp")
                .store(61, 206256347922424014ULL),
            TABLE_FIELD(O, areaId, "area_id").store(62, 4883362555624099750ULL),
            TABLE_FIELD(O, areaName, "area_name").store(63, 1032559713861050583ULL),
            TABLE_FIELD(O, tableStatus, "table_status").store(64, 1859251127692503826ULL),
            TABLE_FIELD(O, tax, "tax").store(65, 376966184296020325ULL),
            TABLE_FIELD(O, synFlag, "syn_flag").store(66, 2801524535664971242ULL),
            TABLE_FIELD(O, bookingTime, "booking_time").store(67, 1616046674388321044ULL),
            TABLE_FIELD(O, bookingTimeTimestamp, "booking_time_timestamp")
                .store(68, 641406059792501960ULL),
            TABLE_FIELD(O, checkinTime, "checkin_time").store(69, 8316053431051317743ULL),
            TABLE_FIELD(O, checkoutTime, "checkout_time").store(70, 4345040413059133362ULL),
            TABLE_FIELD(O, startTime, "start_time").store(71, 460111905716367011ULL),
            TABLE_FIELD(O, endTime, "end_time").store(72, 939788882092911835ULL),
            TABLE_FIELD(O, typeName, "type_name").store(73, 1393995524906613212ULL),
            TABLE_FIELD(O, accountServiceIds, "account_service_ids")
                .store(74, 2564290886840402577ULL),
            TABLE_FIELD(O, localCountFail, "local_count_fail").store(75, 2820070094803498341ULL),
            TABLE_FIELD(O, originalPriceTotal, "original_price_total")
                .store(76, 7172682362494975807ULL),
            TABLE_FIELD(O, tip, "tip").store(77, 4062663491373186521ULL),
            TABLE_FIELD(O, tipPrice, "tip_price").store(78, 312303154396503588ULL),
            TABLE_FIELD(O, commissionPriceId, "commission_price_id")
                .store(79, 6294453357892780415ULL),
            TABLE_FIELD(O, customerTreatmentCardFlg, "customer_treatment_card_flg")
                .store(80, 2981910822499405207ULL),
            TABLE_FIELD(O, numberOfTicketsPrinted, "number_of_tickets_printed")
                .store(81, 364165950860073056ULL),
            TABLE_FIELD(O, numberOfBillsPrinted, "number_of_bills_printed")
                .store(82, 3223076676163322040ULL),
            TABLE_FIELD(O, mergedOrderId, "merged_order_id").store(83, 5851573572690374302ULL),
            TABLE_FIELD(O, externalAppIdentifyId, "external_app_identify_id")
                .store(84, 9221120614871131369ULL),
            TABLE_FIELD(O, pending, "pending").store(85, 2082506627043687366ULL),
            TABLE_FIELD(O, typePrint, "type_print").store(86, 181943696173924597ULL),
            TABLE_FIELD(O, deliveryExternalAppIdentifyId, "delivery_external_app_identify_id")
                .store(87, 1013953423994283815ULL),
            TABLE_FIELD(O, deliveryExternalServiceId, "delivery_external_service_id")
                .store(88, 8248776512062817534ULL),
            TABLE_FIELD(O, deliveryExternalServiceName, "delivery_external_service_name")
                .store(89, 3480860161250116632ULL),
            TABLE_FIELD(O, deliveryExternalOrderId, "delivery_external_order_id")
                .store(90, 2669478704217325016ULL),
            TABLE_FIELD(O, deliveryDeviceCode, "delivery_device_code")
                .store(91, 8253714148674754857ULL),
            TABLE_FIELD(O, orderDelivery, "order_delivery").store(92, 5321360996934674950ULL),
            TABLE_FIELD(O, externalOrderId, "external_order_id").store(93, 6564921602348573457ULL),
            TABLE_FIELD(O, orderLastVersion, "order_last_version")
                .store(94, 4740437855884213398ULL),
            TABLE_FIELD(O, paidDeduct, "paid_deduct").store(95, 1634851029714435744ULL),
            TABLE_FIELD(O, pdaSendType, "pda_send_type").store(96, 5279138503867573413ULL),
            TABLE_FIELD(O, notePda, "note_pda").store(97, 6817319549369941030ULL),
            TABLE_FIELD(O, orderDeviceId, "order_device_id").store(98, 2053238173016643486ULL),
            TABLE_FIELD(O, paidType, "paid_type").store(99, 6647214658577751793ULL),
            TABLE_FIELD(O, notDeductBalanceSystem, "not_deduct_balance_system")
                .store(100, 4536607366526296356ULL),
            TABLE_FIELD(O, publicFlag, "public_flag").store(101, 7140341093474876638ULL),
            TABLE_FIELD(O, extraDiscount, "extra_discount").store(102, 233716172661854976ULL),
            TABLE_FIELD(O, extraSurcharge, "extra_surcharge").store(103, 1250412052478746044ULL),
            TABLE_FIELD(O, customerScanCardBalance, "customer_scan_card_balance")
                .store(104, 5570182559165506503ULL),
            TABLE_FIELD(O, customerScanCardBalanceBeforePay,
                        "customer_scan_card_balance_before_pay")
                .store(105, 2108133800108705967ULL),
            TABLE_FIELD(O, customerScanCardPayAmount, "customer_scan_card_pay_amount")
                .store(106, 4413821362995813190ULL),
            TABLE_FIELD(O, logOrder, "log_order").store(107, 6262094636943776571ULL),
            TABLE_FIELD(O, action, "action").store(108, 5603319970393414716ULL),
            TABLE_FIELD(O, vatFlg, "vat_flg").store(109, 1657783426655709506ULL),
            TABLE_FIELD(O, toPayAmount, "to_pay_amount").store(110, 7651648643846913630ULL),
            TABLE_FIELD(O, billInfo, "bill_info").store(111, 5118890014590173753ULL),
            TABLE_FIELD(O, sellerTaxCode, "seller_tax_code").store(112, 3211720691467043837ULL),
            TABLE_FIELD(O, invoiceNo, "invoice_no").store(113, 8938673032771538636ULL),
            TABLE_FIELD(O, searchKey, "search_key").store(114, 6157112676255093096ULL),
            TABLE_FIELD(O, urlLookup, "url_lookup").store(115, 4567431715082087045ULL),
            TABLE_FIELD(O, codeOfTax, "code_of_tax").store(116, 6146904300331445311ULL),
            TABLE_FIELD(O, lastUpdateSyncingFlg, "last_update_syncing_flg")
                .store(117, 2405793489208496785ULL),
            TABLE_FIELD(O, createShippingPayment, "create_shipping_payment")
                .store(118, 3690846944866495895ULL),
            TABLE_FIELD(O, autoIssueCardSelling, "auto_issue_card_selling")
                .store(119, 144688322721239181ULL),
            TABLE_FIELD(O, isSyncSharding, "is_sync_sharding").store(120, 5602265250719996457ULL),
            TABLE_FIELD(O, customCommission, "custom_commission")
                .store(121, 1874289797125482785ULL),
            TABLE_FIELD(O, sourceType, "source_type").store(122, 5852917618517134045ULL),
            TABLE_FIELD(O, sourceId, "source_id").store(124, 2049985518957747580ULL),
            TABLE_FIELD(O, eInvoice, "e_invoice").store(123, 1422123631221529480ULL),
            TABLE_FIELD(O, customerScanCardId, "customer_scan_card_id"),
            entity_table::custom<O>("merged_order_ids", orderWriteMergedIds, nullptr),
            TABLE_FIELD(O, exchangeGift, "exchange_gift"),
            entity_table::custom<O>("order_items", orderWriteLines, nullptr).sv("product"),
            TABLE_FIELD(O, versionCodeChangeOrder, "version_code_change_order")
                .store(125, 4742560499263465507ULL)
                .orElse(1),
            entity_table::memberCustom<&O::itemsForPrintKitchen>(
                "itemsForPrintKitchen", "items_for_print_kitchen", orderWriteKitchenLines,
                orderReadKitchenLines)
                .with(kNoCopy),
            TABLE_FIELD(O, codeLocal, "code_local").store(126, 1838082779712832069ULL),
            TABLE_FIELD(O, returnFlag, "return_flag").store(127, 4171277665876012478ULL),
            entity_table::memberCustom<&O::tags>("tags", "tags", orderWriteTags, orderReadTags)
                .store(128, 3678078816927868626ULL),
            TABLE_FIELD(O, customerCardCode, "customer_card_code")
                .store(129, 1551073749094543303ULL),
            TABLE_FIELD(O, customerUsername, "customer_username").store(130, 248758929209435076ULL),
            TABLE_FIELD(O, updateConfirmResult, "update_confirm_result")
                .store(131, 8174738864661681295ULL),
            TABLE_FIELD(O, prepaidCards, nullptr).with(kNoJson),
            TABLE_FIELD(O, pushType, nullptr).with(kNoJson),
            TABLE_FIELD(O, title, nullptr).with(kNoJson),
            TABLE_FIELD(O, appTransId, nullptr).with(kNoJson),
            TABLE_FIELD(O, eWalletType, nullptr).with(kNoJson),
            TABLE_FIELD(O, vatReductionAmount, nullptr).with(kNoJson),
            TABLE_FIELD(O, vatReductionPercent, nullptr).with(kNoJson),
            TABLE_FIELD(O, totalExciseTax, nullptr).with(kNoJson),
            TABLE_FIELD(O, itemsNumber, nullptr).with(kNoJson),
        });
    return table;
}

// The short map: its key, and the key of the full map whose field and writer it uses.
struct OrderShortKey {
    const char* key;
    const char* fullKey;
};
constexpr OrderShortKey kOrderShortKeys[] = {
    {"local_id", "local_id"},
    {"shop_id", "shop_id"},
    {"code", "code"},
    {"table_id", "table_id"},
    {"table_name", "table_name"},
    {"area_id", "area_id"},
    {"area_name", "area_name"},
    {"shift_id", "shift_id"},
    {"shift_name", "shift_name"},
    {"shift_local_id", "shift_local_id"},
    {"tax", "tax"},
    {"order_date", "order_date"},
    {"regdate", "regdate"},
    {"last_update_local", "last_update_local"},
    {"commission_price_id", "commission_price_id"},
    {"customer_name", "customer_name"},
    {"customer_phone_number", "customer_phone_number"},
    {"customer_address", "customer_address"},
    {"customer_email", "custome_email"},
    {"customer_tax_code", "seller_tax_code"},
    {"discount_price", "discount_price"},
    {"discount_percent", "discount_percent"},
    {"surcharge_price", "surcharge_price"},
    {"surcharge_percent", "surcharge_percent"},
    {"extra_surcharge", "extra_surcharge"},
    {"extra_discount", "extra_discount"},
    {"tax_price", "tax_price"},
    {"tax_percent", "tax_percent"},
    {"status", "status"},
    {"total", "total"},
    {"grand_total", "grand_total"},
    {"order_items", nullptr},
    {"create_shipping_payment", "create_shipping_payment"},
    {"auto_issue_card_selling", "auto_issue_card_selling"},
    {"custom_commission", "custom_commission"},
    {"log_order", "log_order"},
    {"action", "action"},
    {"vat_flg", "vat_flg"},
    {"e_invoice", "e_invoice"},
    {"exchange_gift", "exchange_gift"},
    {"code_local", "code_local"},
    {"source_type", "source_type"},
    {"source_id", "source_id"},
    {"paid_type", "paid_type"},
    {"bill_info", "bill_info"},
    {"note", "note"},
    {"tags", "tags"},
};

const std::vector<const OrderRow*>& orderShortRows() {
    static const std::vector<const OrderRow*> rows = [] {
        std::vector<const OrderRow*> out;
        for (const OrderShortKey& k : kOrderShortKeys) {
            out.push_back(k.fullKey ? orderTable().row(k.fullKey) : nullptr);
        }
        return out;
    }();
    return rows;
}

const Json& orderValue(const Json& map, const char* key) {
    static const Json kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

}  // namespace

Order::Order(QString localIdValue, std::int64_t shopIdValue)
    : localId(std::move(localIdValue)),
      personNum(1),
      shopId(shopIdValue),
      discountReason(QStringLiteral("")),
      surchargeReason(QStringLiteral("")),
      externalAppIdentifyId(0),
      pending(0),
      typePrint(-1),
      deliveryExternalAppIdentifyId(0),
      orderDelivery(QStringLiteral("{}")),
      externalOrderId(QStringLiteral("")),
      orderLastVersion(QStringLiteral("")),
      paidDeduct(0.0),
      pdaSendType(0),
      paidType(0),
      notDeductBalanceSystem(0),
      publicFlag(0),
      customerScanCardBalance(0.0),
      customerScanCardBalanceBeforePay(0.0),
      customerScanCardPayAmount(0.0),
      logOrder(QStringLiteral("")),
      action(QStringLiteral("")),
      vatFlg(0),
      toPayAmount(0.0),
      billInfo(QStringLiteral("{}")),
      sellerTaxCode(QStringLiteral("")),
      invoiceNo(QStringLiteral("")),
      isSyncSharding(false),
      customCommission(QStringLiteral("")),
      versionCodeChangeOrder(1) {}

std::optional<SyncFlag> Order::syncFlag() const {
    return enumFromId<SyncFlag>(synFlag);
}

void Order::setSyncFlag(SyncFlag flag) {
    synFlag = enumId(flag);
}

Json Order::toMap(bool svMode) const {
    Json out = Json::object();
    orderTable().write(*this, out, svMode);
    return out;
}

QString Order::toJson() const {
    return BoundedJson::dumpText(toMap());
}

Order Order::fromMap(const Json& map) {
    if (!map.is_object())
        throw EntityFormatError(QStringLiteral("Order: the map is not a JSON object"));
    if (BoundedJson::deeperThan(map, OrderDataLimits::kMaxJsonDepth)) {
        throw EntityFormatError(QStringLiteral("Order: the map is nested too deeply"));
    }
    Order order;
    orderTable().read(map, order);
    std::vector<OrderItem> lines;
    std::optional<Json> storage;
    if (const Json* decoded = BoundedJson::viewIfText(orderValue(map, "order_items"), storage)) {
        auto read = [&lines](const Json& line) {
            lines.push_back(order_item_internal::readChecked(line));
        };
        if (decoded->is_object()) {
            read(*decoded);
        } else if (decoded->is_array()) {
            if (decoded->size() > std::size_t(OrderDataLimits::kMaxLinesPerOrder)) {
                throw EntityFormatError(QStringLiteral("Order: too many lines"));
            }
            lines.reserve(decoded->size());
            for (const Json& line : *decoded) {
                if (line.is_object()) read(line);
            }
        }
    }
    order.orderItems.set(std::move(lines));
    return order;
}

Order Order::fromJson(const QString& text) {
    const std::optional<Json> decoded = BoundedJson::parse(text);
    if (!decoded) {
        throw EntityFormatError(
            QStringLiteral("Order: the text is not JSON, or is too large or nested too deeply"));
    }
    if (!decoded->is_object())
        throw EntityFormatError(QStringLiteral("Order: the text is not a JSON object"));
    return fromMap(*decoded);
}

Json Order::toShortMap(bool svMode) const {
    Json out = Json::object();
    out.get_ref<Json::object_t&>().reserve(std::size(kOrderShortKeys));
    const std::vector<const OrderRow*>& rows = orderShortRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const char* key = kOrderShortKeys[i].key;
        if (const OrderRow* row = rows[i]) {
            if (svMode && row->svKey) key = row->svKey;
            row->write(*row, *this, out, key, false);
            continue;
        }
        Json list = Json::array();
        for (const OrderItem& line : orderItems) list.push_back(line.toShortMap());
        BoundedJson::putNew(out, svMode ? "product" : key, std::move(list));
    }
    return out;
}

QString Order::toTransactionJson() const {
    return BoundedJson::dumpText(toShortMap(true));
}

Order Order::clone() const {
    Order copy;
    orderTable().copy(*this, copy);
    std::vector<OrderItem> lines;
    lines.reserve(orderItems.size());
    for (const OrderItem& line : orderItems) lines.push_back(line.clone());
    copy.orderItems.set(std::move(lines));
    copy.itemsForPrintKitchen.reserve(itemsForPrintKitchen.size());
    for (const OrderItem& line : itemsForPrintKitchen)
        copy.itemsForPrintKitchen.push_back(line.clone());
    return copy;
}

void Order::updateTime(bool all, std::optional<QDateTime> time) {
    const QDateTime when = time ? time->toLocalTime() : QDateTime::currentDateTime();
    const QString text = OrderDates::format(when);
    if (all) {
        regdateLocal = text;
        orderDate = text;
        regdate = text;
    }
    lastUpdate = text;
    lastUpdateLocal = text;
}

void Order::setTable(const OrderTableRef& table) {
    tableId = table.tableId;
    tableName = table.name;
    areaId = table.areaId;
    areaName = table.areaName;
}

QString Order::getDisplayRegDate() const {
    if (!regdateLocal) return {};
    const std::optional<QDateTime> parsed = OrderDates::tryParse(*regdateLocal);
    if (!parsed) return {};
    return parsed->toString(QStringLiteral("dd-MM, HH:mm"));
}

Order Order::fake() {
    Order order(QStringLiteral("123456"), 1);
    order.code = QStringLiteral("567890");
    order.tableName = QStringLiteral("Table 1");
    order.areaName = QStringLiteral("Area NB");
    order.channelName = QStringLiteral("Channel 10");
    order.regdateLocal = QStringLiteral("2023-07-27 00:00:00");
    order.total = 1234.0;
    order.toPayAmount = 1234.0;
    order.grandTotal = 12345.0;
    return order;
}

bool operator==(const Order& a, const Order& b) {
    return orderTable().equal(a, b) && a.orderItems.items() == b.orderItems.items() &&
           a.itemsForPrintKitchen == b.itemsForPrintKitchen;
}

bool Order::equalStoredFields(const Order& other) const {
    return orderTable().equalStored(*this, other);
}

const store::EntityDef<Order>& Order::storeEntity() {
    static const store::EntityDef<Order> def{
        "Order", 19, orderTable().storeFields(), {STORE_RELATION(Order, orderItems, 5)}};
    return def;
}

namespace order_internal {

const std::vector<std::string>& fieldKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const OrderRow& row : orderTable().rows()) {
            if (row.key && row.read && !(row.traits & (kNoJson | entity_table::kWriteOnly))) {
                out.emplace_back(row.key);
            }
        }
        return out;
    }();
    return keys;
}

void readPresent(const Json& object, Order& order) {
    orderTable().readPresent(object, order);
}

}  // namespace order_internal
