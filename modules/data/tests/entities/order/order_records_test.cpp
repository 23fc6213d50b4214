#include <gtest/gtest.h>

#include <cmath>

#include "common/models/num_config.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/commission_item.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/entity_format_error.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_delivery.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/payment_method_dto.h"
#include "order_fixture.h"

namespace {

using namespace OrderBillInfoExt;
using order_fixture::keysOf;

Order orderRecordsOrder(std::optional<QString> billInfo = QStringLiteral("{}")) {
    Order order(QStringLiteral("A"), 1);
    order.billInfo = std::move(billInfo);
    return order;
}

Json orderRecordsBill(const Order& order) {
    return Json::parse(order.billInfo->toStdString());
}

// --- bill information ------------------------------------------------------------------------

TEST(OrderBillInfo, SetsValuesInPlaceAndReadsThemBack) {
    Order order = orderRecordsOrder(QStringLiteral(R"({"refund_money":1,"keep":"me"})"));
    setBillInfoValue(
        order,
        {.timeRange = Wrapped<TimeRange>::of(TimeRange({8, 0}, {17, 30})),
         .paymentDates =
             Wrapped<QList<QDateTime>>::of({QDateTime::fromMSecsSinceEpoch(1500, Qt::UTC)}),
         .refundMoney = Wrapped<double>::of(2500.0),
         .isCompleted = Wrapped<bool>::null(),
         .pickupDate = Wrapped<QDateTime>::of(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)))});
    const Json bill = orderRecordsBill(order);
    EXPECT_EQ(keysOf(bill),
              (std::vector<std::string>{"refund_money", "keep", "time_range", "payment_date_range",
                                        "is_completed", "pickup_date"}));
    EXPECT_EQ(bill["time_range"], "08:00-17:30");
    EXPECT_EQ(bill["refund_money"], 2500.0);
    EXPECT_TRUE(bill["is_completed"].is_null());
    EXPECT_EQ(bill["pickup_date"], "2024-03-05 14:07:09");
    EXPECT_EQ(bill["payment_date_range"], Json::array({1}));
    EXPECT_FALSE(OrderInfoExt::isCompleted(order));
    EXPECT_EQ(pickupDate(order), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
}

TEST(OrderBillInfo, ReadersGiveTheirDefaultsOnAnEmptyRecord) {
    for (const std::optional<QString>& text :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral("not json"))}) {
        const Order order = orderRecordsOrder(text);
        EXPECT_EQ(eInvoiceCurrencyExchangeRate(order), 1.0);
        EXPECT_EQ(realPartnerDiscountPercent(order), 0.0);
        EXPECT_TRUE(parsePrintedCardIds(order).isEmpty());
        EXPECT_FALSE(parseSelectedTables(order));
        EXPECT_FALSE(parseMergedOrderIds(order));
        EXPECT_TRUE(allowUseOrderCustomerInfoForInvoice(order));
        EXPECT_TRUE(parseExchangeInfo(order).empty());
        EXPECT_FALSE(pointInfoDto(order));
    }
    Order empty = orderRecordsOrder(std::nullopt);
    setBillInfoValue(empty, {});
    EXPECT_EQ(empty.billInfo, QStringLiteral("{}"));
}

TEST(OrderBillInfo, WritersRefuseToReplaceAnUnreadableRecord) {
    Order order = orderRecordsOrder(QStringLiteral(R"({"broken": )"));
    EXPECT_THROW(setBillInfoValue(order, {.totalPaid = Wrapped<double>::of(1.0)}),
                 EmbeddedRecordError);
    EXPECT_THROW(setOrderLevelTaxes(order, {{10, 100}}), EmbeddedRecordError);
    EXPECT_THROW(clearCustomerBillInfo(order), EmbeddedRecordError);
    EXPECT_EQ(order.billInfo, QStringLiteral(R"({"broken": )"));
    clearOrderLevelTaxes(order);  // nothing to clear: the text stays
    EXPECT_EQ(order.billInfo, QStringLiteral(R"({"broken": )"));
}

TEST(OrderBillInfo, NestedRecordsReadFromObjectsAndTexts) {
    const Order asText = orderRecordsOrder(QStringLiteral(
        R"({"exchange_infor":"{\"currentPoint\":120,\"pointAfter\":20,\"customerCode\":\"C1\"}","table_selected":"[{\"table_id\":3}]","printed_card_ids":"a,b","merge_order_ids":["m1"]})"));
    const Order asObject = orderRecordsOrder(QStringLiteral(
        R"({"exchange_infor":{"currentPoint":120,"pointAfter":20,"customerCode":"C1"},"customer_point_info":{"initial_points":10,"used_points":4}})"));
    EXPECT_EQ(parseExchangeInfo(asText), parseExchangeInfo(asObject));
    EXPECT_EQ(parseExchangeInfo(asText).size(), 3u);
    EXPECT_TRUE(asText.isExchangeGift());
    ASSERT_TRUE(parseSelectedTables(asText));
    EXPECT_EQ(parseSelectedTables(asText)->size(), 1);
    EXPECT_EQ(parsePrintedCardIds(asText), (QStringList{"a", "b"}));
    EXPECT_EQ(parseMergedOrderIds(asText), QStringList{"m1"});
    EXPECT_EQ(pointInfoDto(asObject), (PointInfoDto{10.0, 4.0, std::nullopt}));
}

TEST(OrderBillInfo, PartnerDiscountPercentToShow) {
    const struct {
        const char* bill;
        double partnerPercent;
        double shown;
    } cases[] = {{R"({"real_partner_discount_percent":0})", 10, 10},
                 {R"({"real_partner_discount_percent":5})", 10, 5},
                 {"{}", 0, 0}};
    for (const auto& c : cases) {
        Order order = orderRecordsOrder(QString::fromUtf8(c.bill));
        order.partnerDiscountPercent = c.partnerPercent;
        EXPECT_EQ(displayPartnerDiscountPercent(order), c.shown) << c.bill;
    }
}

TEST(OrderBillInfo, CustomerDetails) {
    Order order = orderRecordsOrder();
    CustomerBillInfo info;
    info.taxCode = QStringLiteral("0101");
    info.companyName = QStringLiteral("ABC");
    setCustomerBillInfo(order, info, std::nullopt);
    EXPECT_EQ(orderRecordsBill(order)["allow_use_order_customer_info_for_invoice"], 1);
    EXPECT_EQ(orderRecordsBill(order)["customer_info"],
              (Json{{"tax_code", "0101"}, {"company_name", "ABC"}}));
    EXPECT_TRUE(allowUseOrderCustomerInfoForInvoice(order));
    EXPECT_FALSE(customerBillInfo(order));  // no customer on the order
    order.customerId = 9;
    EXPECT_EQ(customerBillInfo(order), info);

    setCustomerBillInfo(order, std::nullopt, std::nullopt);
    EXPECT_TRUE(orderRecordsBill(order)["customer_info"].is_null());
    EXPECT_TRUE(allowUseOrderCustomerInfoForInvoice(order));
    EXPECT_FALSE(customerBillInfo(order));
}

// --- order-level taxes -----------------------------------------------------------------------

TEST(OrderTaxes, StoresReadsAndClearsOrderLevelEntries) {
    Order order = orderRecordsOrder(QStringLiteral(R"({"tax_order_5":70,"keep":1})"));
    setOrderLevelTaxes(order, {{10, 1500}, {8, 0}});
    EXPECT_EQ(orderRecordsBill(order), (Json{{"keep", 1}, {"tax_order_10", 1500.0}}));

    Order none = orderRecordsOrder(std::nullopt);
    setOrderLevelTaxes(none, {});
    EXPECT_EQ(none.billInfo, QStringLiteral("{}"));
    Order untouched = orderRecordsOrder(std::nullopt);
    clearOrderLevelTaxes(untouched);
    EXPECT_FALSE(untouched.billInfo);

    const Order odd = orderRecordsOrder(
        QStringLiteral(R"({"tax_order_abc":5,"tax_order_10":"-250","tax_order_3":null})"));
    EXPECT_EQ(getOrderLevelTaxes(odd), (TaxMap{{10, -250}}));
    EXPECT_EQ(getOrderLevelTaxSum(odd), -250);

    for (const auto& [rate, text] : std::vector<std::pair<double, const char*>>{
             {10, "10"}, {8.5, "8.5"}, {5.25, "5.25"}, {0, "0"}, {7.125, "7.13"}}) {
        EXPECT_EQ(taxRateText(rate), QString::fromLatin1(text));
    }
}

OrderItem orderTaxLine(const char* id, double percent, double unitTax, double number,
                       std::optional<std::int64_t> status = std::nullopt,
                       const char* parent = nullptr) {
    OrderItem line(QString::fromLatin1(id), QStringLiteral("A"), 1, 1, 1, QStringLiteral("P"));
    line.productTaxPercent = percent;
    line.productTaxPrice = unitTax;
    line.number = number;
    line.status = status;
    if (parent) line.orderProductParentId = QString::fromLatin1(parent);
    return line;
}

TEST(OrderTaxes, MapsByRateRoundLineTaxesFirst) {
    const NumConfig saved = NumConfig::current();
    NumConfig wholeMoney = saved;
    wholeMoney.currencyNumberOfDecimalPlaces = 0;
    NumConfig::setCurrent(wholeMoney);
    Order order = orderRecordsOrder(QStringLiteral(R"({"tax_order_8":-500,"tax_order_5":200})"));
    order.tax = QStringLiteral(R"({"calculating_tax_according_to":"2"})");
    order.orderItems.set({orderTaxLine("a", 8, 1000.4, 1), orderTaxLine("b", 8, 2000.4, 1),
                          orderTaxLine("c", 8, 900, 1, 5), orderTaxLine("d", 8, 900, 1, {}, "a"),
                          orderTaxLine("e", 0, 900, 1)});
    EXPECT_EQ(getMapProductTax(order), (TaxMap{{8, 3000}}));
    EXPECT_EQ(getMapTotalTax(order), (TaxMap{{8, 2500}, {5, 200}}));

    order.tax = QStringLiteral(R"({"calculating_tax_according_to":1})");
    EXPECT_TRUE(getMapTotalTax(order).empty());
    EXPECT_EQ(getOrderLevelTaxSum(order), -300);
    NumConfig::setCurrent(saved);
}

// Order totals rely on money rounding taking halves away from zero at the shop's places.
TEST(OrderMoney, PreciseRoundsHalvesAwayFromZero) {
    const NumConfig saved = NumConfig::current();
    const struct {
        double value;
        int decimals;
        double rounded;
    } cases[] = {{500.5, 0, 501},  {0.125, 2, 0.13},   {-2.5, 0, -3},          {1.005, 2, 1.0},
                 {2.675, 2, 2.67}, {-0.125, 2, -0.13}, {1234.5678, 2, 1234.57}};
    for (const auto& c : cases) {
        NumConfig config = saved;
        config.currencyNumberOfDecimalPlaces = c.decimals;
        NumConfig::setCurrent(config);
        EXPECT_EQ(precise(c.value), c.rounded) << c.value;
    }
    EXPECT_TRUE(std::isnan(precise(std::nan(""))));
    NumConfig::setCurrent(saved);
}

// --- payment lines ---------------------------------------------------------------------------

TEST(OrderPaymentLines, ReadsAppendsAndWritesLines) {
    Order order = orderRecordsOrder();
    EXPECT_TRUE(OrderPaymentMethodExt::getPaymentMethods(order).isEmpty());
    PaymentMethodDto cash;
    cash.transactionLocalId = QStringLiteral("T1");
    cash.pay = 30000;
    cash.paydate = QStringLiteral("2024-01-05 09:03:00");
    OrderPaymentMethodExt::addPaymentMethods(order, {cash});
    const Json stored = Json::parse(order.multipayMethod->toStdString());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(keysOf(stored[0]), (std::vector<std::string>{"version_code",
                                                           "asset_currency",
                                                           "note",
                                                           "paytype",
                                                           "ewallet_type",
                                                           "ewallet_transaction_flg",
                                                           "ewallet_transaction_local_id",
                                                           "ewallet_transaction_paid_flg",
                                                           "master_shop_id",
                                                           "transaction_local_id",
                                                           "asset_id",
                                                           "asset_name",
                                                           "customer_id",
                                                           "customer_name",
                                                           "paydate",
                                                           "pay",
                                                           "amount",
                                                           "debt",
                                                           "customer_treatment_card_id",
                                                           "voucher_detail",
                                                           "customer_used_point",
                                                           "no_revenue_flg",
                                                           "asset_type"}));
    EXPECT_EQ(OrderPaymentMethodExt::getPaymentMethods(order).front(), cash);

    PaymentMethodDto voucher = cash;
    voucher.noteTransaction = QStringLiteral("edited");
    voucher.prepaidCardChargedId = QStringLiteral("C9");
    voucher.prepaidCardDebtAmount = 5;
    voucher.voucherDetail =
        VoucherDetail{QStringLiteral("V1"), 3, 500.0, std::nullopt, std::nullopt};
    voucher.ewalletInfo = QStringLiteral("settings");
    const Json written = voucher.toJson();
    EXPECT_TRUE(written.contains("note_transaction"));
    EXPECT_EQ(written["prepaid_card_charged_id"], "C9");
    EXPECT_EQ(written["prepaid_card_debt_amount"], 5.0);
    EXPECT_TRUE(written["voucher_detail"].is_string());
    EXPECT_FALSE(written.contains("ewallet_info"));
    PaymentMethodDto back = PaymentMethodDto::fromJson(written);
    EXPECT_TRUE(back.ewalletInfo.isEmpty());
    back.ewalletInfo = voucher.ewalletInfo;
    EXPECT_EQ(back, voucher);

    Json objectVoucher = written;
    objectVoucher["voucher_detail"] = voucher.voucherDetail->toJson();
    EXPECT_EQ(PaymentMethodDto::fromJson(objectVoucher).voucherDetail, voucher.voucherDetail);
    EXPECT_EQ(cash.copyWith({.pay = 0.0}).pay, 0.0);
    EXPECT_EQ(cash.copyWith({}), cash);
}

TEST(OrderPaymentLines, DefaultsOfAnEmptyLine) {
    const PaymentMethodDto line = PaymentMethodDto::fromJson(Json::object());
    EXPECT_EQ(line.paytype, 1);
    EXPECT_EQ(line.versionCode, 1);
    EXPECT_EQ(line.note, QStringLiteral("from_payment"));
    EXPECT_EQ(line.pay, 0.0);
    EXPECT_EQ(line.paydate, QStringLiteral(""));
    EXPECT_EQ(line.assetName, QStringLiteral(""));
    EXPECT_FALSE(line.voucherDetail);
    EXPECT_EQ(PaymentMethodDto::fromJson({{"amount", 2}}).amount, Json(2));
    EXPECT_EQ(PaymentMethodDto::fromJson({{"amount", 2.5}}).amount, Json(2.5));
}

TEST(OrderPaymentLines, ABrokenLineHidesNeitherTheOthersNorThePaidAmount) {
    Order order = orderRecordsOrder();
    order.grandTotal = 50000;
    order.multipayMethod = QStringLiteral(R"([{"pay":20000}, "not json", 7, "{\"pay\":10000}"])");
    EXPECT_EQ(OrderPaymentMethodExt::getPaymentMethods(order).size(), 2);
    EXPECT_EQ(OrderInfoExt::remainingAmount(order), 20000);

    Order unreadable = orderRecordsOrder();
    unreadable.multipayMethod = QStringLiteral("[{\"pay\":");
    EXPECT_TRUE(OrderPaymentMethodExt::getPaymentMethods(unreadable).isEmpty());
    EXPECT_THROW(OrderPaymentMethodExt::addPaymentMethods(unreadable, {PaymentMethodDto{}}),
                 EmbeddedRecordError);
    EXPECT_EQ(unreadable.multipayMethod, QStringLiteral("[{\"pay\":"));
}

// --- tips and commissions --------------------------------------------------------------------

TEST(OrderTipsAndCommissions, ReadAndWriteTheirLists) {
    Order order = orderRecordsOrder();
    EXPECT_TRUE(OrderInfoExt::tipInfos(order).isEmpty());
    order.tip = QStringLiteral(R"([{"tip_price":20000}])");
    const QList<TipInfo> tips = OrderInfoExt::tipInfos(order);
    ASSERT_EQ(tips.size(), 1);
    EXPECT_FALSE(tips[0].staffId);
    EXPECT_EQ(tips[0].tipPrice, 20000.0);
    EXPECT_EQ(keysOf(tips[0].toJson()),
              (std::vector<std::string>{"staff_id", "staff_name", "staff_group_id", "tip_percent",
                                        "tip_price"}));
    EXPECT_TRUE(tips[0].toJson()["tip_percent"].is_null());

    EXPECT_EQ(CommissionItem::fromJson({{"commission_master_id", "12"}}).commissionMasterId, 12);
    EXPECT_EQ(CommissionItem::fromJson({{"commission_master_id", 12.7}}).commissionMasterId, 12);
    CommissionItem share = CommissionItem::fromJson(
        {{"staff_id", 3}, {"product_id", 9}, {"after_discount_flg", 1}, {"partner_flg", 0}});
    const CommissionItem changed = share.copyWith(-1, 5.0, 7500.0);
    EXPECT_EQ(changed.commissionMasterId, -1);
    EXPECT_EQ(changed.commissionPrice, 7500.0);
    EXPECT_EQ(changed.staffId, 3);
    EXPECT_EQ(changed.afterDiscountFlg, 1);
    EXPECT_EQ(changed.toJson().size(), 15u);
    EXPECT_EQ(CommissionItem::listFromText(CommissionItem::listToText({share, changed})),
              (QList<CommissionItem>{share, changed}));
}

// --- delivery --------------------------------------------------------------------------------

TEST(OrderDeliveryRecord, ReadsWritesAndKeepsEveryKey) {
    EXPECT_FALSE(Order(QStringLiteral("A"), 1).getOrderDelivery());

    const OrderDelivery empty = OrderDelivery::fromMap(Json::object());
    EXPECT_EQ(empty.receiverName, QString());
    EXPECT_EQ(empty.cod, 0.0);
    EXPECT_FALSE(empty.isNewAddress);
    EXPECT_EQ(empty.sharedLink, QStringLiteral(""));
    EXPECT_FALSE(empty.deliveryTime);
    EXPECT_FALSE(empty.status);
    EXPECT_FALSE(empty.lat);
    const Json written = empty.toMap();
    EXPECT_FALSE(written.contains("lat"));
    EXPECT_FALSE(written.contains("status"));
    EXPECT_TRUE(written["invoice_no"].is_null());

    const Json full = {{"receiver_name", "An"}, {"cod", 1000.0},     {"delivery_unit_name", "Grab"},
                       {"delivery_id", "S1"},   {"status", 3},       {"lat", 10.5},
                       {"lng", 106.25},         {"invoice_no", "X"}, {"partner_note", "keep"}};
    Order order = orderRecordsOrder();
    order.orderDelivery = OrderDelivery::fromMap(full).toString();
    const std::optional<OrderDelivery> record = order.getOrderDelivery();
    ASSERT_TRUE(record);
    const OrderDelivery changed = record->copyWith({.cod = 0.0});
    EXPECT_EQ(changed.cod, 0.0);
    const Json rewritten = changed.toMap();
    for (auto it = full.begin(); it != full.end(); ++it) {
        if (it.key() != "cod") {
            EXPECT_EQ(rewritten[it.key()], it.value()) << it.key();
        }
    }
    EXPECT_EQ(OrderDelivery::fromMap({{"is_new_address", "1"}}).isNewAddress, true);
    EXPECT_EQ(OrderDelivery::fromMap({{"is_new_address", "yes"}}).isNewAddress, false);
}

// --- extra discounts and surcharges ----------------------------------------------------------

using namespace OrderExtraDiscountSurchargeExt;

DischargeDto orderDischarge(const char* reason, double price, double beforeTax,
                            std::optional<bool> percent = false, double percentValue = 0) {
    DischargeDto d;
    d.type = DischargeDto::kManualType;
    d.reason = QString::fromUtf8(reason);
    d.price = price;
    d.priceBeforeTax = beforeTax;
    d.isPercent = percent;
    d.percent = percentValue;
    return d;
}

TEST(OrderDischarges, ReadsTolerantlyAndDefaults) {
    for (const char* text : {"   ", "[]", "not json", "[1, \"x\"]"}) {
        Order order = orderRecordsOrder();
        order.extraDiscount = QString::fromLatin1(text);
        EXPECT_TRUE(getExtraDiscounts(order).isEmpty()) << text;
    }
    Order blank = orderRecordsOrder();
    blank.extraDiscount = QStringLiteral("  ");
    EXPECT_FALSE(haveDiscountExtra(blank));

    const DischargeDto d = DischargeDto::fromJson({{"discount_price", 5}});
    EXPECT_EQ(d.price, 5);
    EXPECT_EQ(d.priceBeforeTax, 5);
    EXPECT_EQ(d.percent, 0);
    EXPECT_EQ(d.isPercent, false);
    EXPECT_EQ(d.type, -1);
    EXPECT_EQ(d.localId, QString());
    EXPECT_EQ(d.applyOnOriginalPriceFlg, 1);
    EXPECT_EQ(d.optionApply, DischargeApplyType::all);
    EXPECT_EQ(DischargeDto::fromJson({{"asset_id", 4}}).optionApply,
              DischargeApplyType::specificAsset);
    EXPECT_EQ(DischargeDto::fromJson({{"option_apply", 9}}).optionApply, std::nullopt);
    EXPECT_EQ(DischargeDto::fromJson({{"value_percent", 10}}).isPercent, true);

    Order mixed = orderRecordsOrder();
    mixed.extraDiscount =
        QStringLiteral(R"([{"type":101,"discount_price":1}, "broken", {"type":1}])");
    EXPECT_EQ(getExtraDiscounts(mixed).size(), 2);
}

TEST(OrderDischarges, WritesEachShape) {
    DischargeDto d = orderDischarge("Member", std::nan(""), 4, std::nullopt);
    const Json discount = d.toJson(DischargeJsonType::discount);
    EXPECT_EQ(keysOf(discount).size(), 17u);
    EXPECT_EQ(discount["is_percent"], false);
    EXPECT_EQ(discount["discount_price"], 0.0);
    EXPECT_FALSE(discount.contains("promotion_code"));
    d.promotionCode = QStringLiteral("P1");
    EXPECT_EQ(d.toJson(DischargeJsonType::surcharge)["promotion_code"], "P1");
    EXPECT_TRUE(d.toJson(DischargeJsonType::surcharge).contains("surcharge_price_before_tax"));

    DischargeDto preset = orderDischarge("Happy", 300, 100);
    preset.promotionCode = QStringLiteral("P2");
    const Json presetJson = preset.toJson(DischargeJsonType::preset);
    EXPECT_EQ(presetJson["name"], "Happy");
    const DischargeDto back = DischargeDto::fromJson(presetJson);
    EXPECT_EQ(back.priceBeforeTax, 300);
    EXPECT_FALSE(back.promotionCode);
    EXPECT_EQ(enumText(DischargeJsonType::preset), QStringLiteral("DischargeJsonType.preset"));
}

TEST(OrderDischarges, ReasonsDropADoubledCode) {
    DischargeDto d = orderDischarge("Summer - S1", 0, 0);
    d.promotionCode = QStringLiteral("S1");
    EXPECT_EQ(d.baseReason(QStringLiteral("Giảm giá")), QStringLiteral("Summer"));
    EXPECT_EQ(d.displayReason(QStringLiteral("Giảm giá")), QStringLiteral("Summer - S1"));
    const DischargeDto blank = orderDischarge("  ", 0, 0);
    EXPECT_EQ(blank.displayReason(QStringLiteral("Giảm giá")), QStringLiteral("Giảm giá"));
    EXPECT_EQ(orderDischarge("x", 7, 6, true, 10).displayValue(true), 10);
    EXPECT_EQ(orderDischarge("x", 7, 6).displayValue(false), 6);
}

TEST(OrderDischarges, AddsAndUnifiesManualEntries) {
    Order order = orderRecordsOrder();
    order.discountPrice = 10;
    order.discountReason = QStringLiteral("old");
    DischargeDto promo = orderDischarge("Promo", 50, 50);
    promo.type = 1;
    addExtraDiscounts(order, {promo});
    addExtraDiscounts(order, {orderDischarge("A", 10, 9), orderDischarge("B", 5, 4)}, true);
    EXPECT_EQ(order.discountPrice, 10);  // a non-empty list leaves the order's fields alone
    EXPECT_EQ(getExtraDiscounts(order).size(), 3);
    const std::optional<DischargeDto> unified = getUnifiedManualDiscount(order);
    ASSERT_TRUE(unified);
    EXPECT_EQ(unified->price, 15);
    EXPECT_EQ(unified->priceBeforeTax, 13);
    EXPECT_EQ(unified->reason, QStringLiteral("A B"));

    addExtraDiscounts(order, {orderDischarge("C", 1, 1)}, true);
    EXPECT_EQ(getExtraDiscounts(order).size(), 2);
    EXPECT_EQ(getUnifiedManualDiscount(order)->reason, QStringLiteral("C"));
    addExtraDiscounts(order, {orderDischarge("D", 2, 2)});
    EXPECT_EQ(getExtraDiscounts(order).size(), 3);

    addExtraSurcharges(order, {orderDischarge("A", 10, 9), orderDischarge("B", 5, 4)});
    EXPECT_EQ(getUnifiedManualSurcharge(order)->reason, QStringLiteral("A, B"));
    EXPECT_EQ(getUnifiedManualSurcharge(order)->priceBeforeTax, 13);

    // A percentage and an amount do not add up to a percentage.
    addExtraSurcharges(
        order, {orderDischarge("P", 5000, 5000, true, 10), orderDischarge("F", 3000, 3000)});
    const std::optional<DischargeDto> mixed = getUnifiedManualSurcharge(order);
    EXPECT_EQ(mixed->isPercent, false);
    EXPECT_EQ(mixed->percent, 0);
    EXPECT_EQ(mixed->price, 8000);
    addExtraSurcharges(order,
                       {orderDischarge("P", 0, 0, true, 10), orderDischarge("Q", 0, 0, true, 5)});
    EXPECT_EQ(getUnifiedManualSurcharge(order)->percent, 15);
    EXPECT_EQ(getUnifiedManualSurcharge(order)->isPercent, true);

    setExtraDiscounts(order, {});
    EXPECT_FALSE(order.extraDiscount);
    EXPECT_EQ(order.discountPrice, 0);
    EXPECT_EQ(order.discountReason, QStringLiteral(""));

    Order unreadable = orderRecordsOrder();
    unreadable.extraSurcharge = QStringLiteral("{oops");
    EXPECT_THROW(addExtraSurcharges(unreadable, {orderDischarge("A", 1, 1)}), EmbeddedRecordError);
    EXPECT_EQ(unreadable.extraSurcharge, QStringLiteral("{oops"));
}

}  // namespace
