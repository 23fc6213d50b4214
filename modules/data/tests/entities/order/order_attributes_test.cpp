#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/utils/text_ref.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item_attributes.h"

namespace {

using namespace OrderInfoExt;
using namespace OrderItemAttributeExt;

OrderItem orderAttrLine(std::optional<std::int64_t> status = std::nullopt,
                        std::optional<QString> parent = std::nullopt) {
    OrderItem line(QStringLiteral("L"), QStringLiteral("A"), 1, 42, 4, QStringLiteral("Trà đá"));
    line.status = status;
    line.orderProductParentId = std::move(parent);
    return line;
}

struct OrderPredicateCase {
    const char* name;
    std::function<void(Order&)> setup;
    std::function<bool(const Order&)> predicate;
    bool expected;
};

TEST(OrderPredicates, AnswerFromTheOrdersFields) {
    const auto zentil = [](Order& o) { o.externalAppIdentifyId = 49; };
    const OrderPredicateCase cases[] = {
        {"id 0 is no outside order",
         [](Order& o) {
             o.externalAppIdentifyId = 0;
             o.type = 3;
         },
         [](const Order& o) {
             return isExternalOrder(o) || isZentilManagedOrder(o) || isQrTable(o);
         },
         false},
        {"QR table of a managed source",
         [&](Order& o) {
             zentil(o);
             o.type = 3;
         },
         isQrTable, true},
        {"pick-up of a managed source",
         [&](Order& o) {
             zentil(o);
             o.type = 2;
         },
         isPickUp, true},
        {"a delivery partner makes a delivery",
         [](Order& o) {
             o.deliveryExternalAppIdentifyId = 5;
             o.type = 1;
         },
         isDelivery, true},
        {"managed type 4 is a delivery",
         [&](Order& o) {
             zentil(o);
             o.type = 4;
         },
         isDelivery, true},
        {"type 5 without a record", [](Order& o) { o.type = 5; }, isDeliveryOrPickup, false},
        {"type 5 with a record",
         [](Order& o) {
             o.type = 5;
             o.orderDelivery = QStringLiteral(R"({"cod":1})");
         },
         isDeliveryOrPickup, true},
        {"type 2 without a record", [](Order& o) { o.type = 2; }, isDeliveryOrPickup, true},
        {"pending without status or lines", [](Order&) {}, OrderInfoExt::isPending, false},
        {"pending by a line", [](Order& o) { o.orderItems.set({orderAttrLine(0)}); },
         OrderInfoExt::isPending, true},
        {"merged is never pending",
         [](Order& o) {
             o.status = 8;
             o.orderItems.set({orderAttrLine(0)});
         },
         OrderInfoExt::isPending, false},
        {"status 0 needs confirmation", [](Order& o) { o.status = 0; }, needsExternalConfirmation,
         true},
        {"pending QR items",
         [&](Order& o) {
             zentil(o);
             o.type = 3;
             o.status = 3;
             o.orderItems.set({orderAttrLine(1)});
         },
         needsExternalConfirmation, true},
        {"Topup alone", [](Order& o) { o.note = QStringLiteral("Topup"); },
         [](const Order& o) { return o.isTopup(); }, false},
        {"Topup with amount", [](Order& o) { o.note = QStringLiteral("Topup 5000"); },
         [](const Order& o) { return o.isTopup(); }, true},
        {"prepaid card without card type",
         [](Order& o) {
             OrderItem l = orderAttrLine();
             l.productType = 3;
             o.orderItems.set({l});
         },
         isExistPrepaidCard, true},
        {"prepaid card type 0",
         [](Order& o) {
             OrderItem l = orderAttrLine();
             l.productType = 3;
             l.cardType = 0;
             o.orderItems.set({l});
         },
         isExistPrepaidCard, false},
        {"paid reservation cannot be returned",
         [](Order& o) {
             o.paymentStatus = 2;
             o.sourceType = 4;
             OrderItem l = orderAttrLine();
             l.number = 2;
             o.orderItems.set({l});
         },
         canReturnOrder, false},
        {"paid order with something left to return",
         [](Order& o) {
             o.paymentStatus = 3;
             OrderItem l = orderAttrLine();
             l.number = 2;
             l.totalReturnedQuantity = 1;
             o.orderItems.set({l});
         },
         canReturnOrder, true},
        {"fully returned",
         [](Order& o) {
             o.paymentStatus = 2;
             OrderItem l = orderAttrLine();
             l.number = 2;
             l.totalReturnedQuantity = 2;
             o.orderItems.set({l});
         },
         canReturnOrder, false},
        {"waiting for an e-wallet",
         [](Order& o) {
             o.eWalletType = 5;
             o.appTransId = QStringLiteral("T");
         },
         isOrderWaitingForPayment, true},
        {"confirmed is not waiting",
         [](Order& o) {
             o.eWalletType = 5;
             o.appTransId = QStringLiteral("T");
             o.paymentStatus = 3;
         },
         isOrderWaitingForPayment, false},
        {"debt", [](Order& o) { o.paidType = 2; }, isDebt, true},
        {"published e-invoice", [](Order& o) { o.eInvoice = QStringLiteral(R"({"status":"1"})"); },
         hasPublishedEInvoice, true},
        {"partner info needs the debt flag", [](Order& o) { o.partnerDiscount = 10; },
         showPartnerInfo, false},
        {"partner info",
         [](Order& o) {
             o.partnerDiscount = 10;
             o.partnerDiscountCreateDebtFlg = 0;
         },
         showPartnerInfo, true},
        {"tax per product as text",
         [](Order& o) { o.tax = QStringLiteral(R"({"calculating_tax_according_to":"2"})"); },
         isTaxByProduct, true},
        {"tax on the order",
         [](Order& o) { o.tax = QStringLiteral(R"({"calculating_tax_according_to":1})"); },
         isTaxByProduct, false},
        {"driver payment of partner 2",
         [](Order& o) {
             o.deliveryExternalAppIdentifyId = 2;
             o.orderDelivery = QStringLiteral(R"({"cod":1})");
         },
         showDriverPayment, false},
        {"driver payment",
         [](Order& o) {
             o.deliveryExternalAppIdentifyId = 5;
             o.orderDelivery = QStringLiteral(R"({"cod":1})");
         },
         showDriverPayment, true},
        {"cash on delivery needs cod",
         [](Order& o) { o.orderDelivery = QStringLiteral(R"({"receiver_name":"A"})"); }, isCod,
         false},
        {"shipping paid",
         [](Order& o) {
             o.orderDelivery = QStringLiteral(R"({"shipping_payment_transaction_id":"X"})");
         },
         isShippingPaid, true},
    };
    for (const auto& c : cases) {
        Order order(QStringLiteral("A"), 1);
        c.setup(order);
        EXPECT_EQ(c.predicate(order), c.expected) << c.name;
    }
}

TEST(OrderPredicates, NeedSaveExternalOrder) {
    const struct {
        const char* name;
        std::optional<std::int64_t> app, status, pushType;
        bool completed;
        QStringList options;
        bool expected;
    } cases[] = {
        {"quiet and closed", 22, 6, 0, false, {}, false},
        {"quiet and open", 22, 0, 0, false, {}, true},
        {"partner flow, option held", 3, 12, 1, false, {QStringLiteral("10")}, true},
        {"partner flow, option not held", 3, 12, 1, false, {QStringLiteral("11")}, false},
        {"partner flow, later status with its option", 3, 13, 1, false, {QStringLiteral("11")},
         true},
        {"partner flow, later status without its option", 3, 13, 1, false,
         {QStringLiteral("10")}, false},
        {"the shop's own order", std::nullopt, 0, std::nullopt, false, {}, false},
        {"outside and pending", 22, 9, std::nullopt, true, {}, true},
        {"pushed and completed", 22, 14, 1, true, {}, false},
    };
    for (const auto& c : cases) {
        Order order(QStringLiteral("A"), 1);
        order.externalAppIdentifyId = c.app;
        order.status = c.status;
        order.pushType = c.pushType;
        EXPECT_EQ(order.needSaveExternalOrder(c.completed, c.options), c.expected) << c.name;
    }
}

TEST(OrderDisplay, TypesNamesAndAmounts) {
    const struct {
        std::optional<std::int64_t> type, channel, source, app;
        std::optional<QString> table;
        const char* expected;
    } types[] = {
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Tại cửa hàng"},
        {1, 24, std::nullopt, std::nullopt, std::nullopt, "Mang đi"},
        {3, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Bàn 5"), "Bàn 5"},
        {2, std::nullopt, 5, std::nullopt, std::nullopt, "Đặt lịch"},
        {4, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Giao hàng"},
        {5, std::nullopt, std::nullopt, 77, std::nullopt, "Cửa hàng tự giao"},
        {5, std::nullopt, std::nullopt, 3, std::nullopt, "Grab"},
        {3, std::nullopt, std::nullopt, 49, std::nullopt, "QR bàn"},
    };
    for (const auto& c : types) {
        Order order(QStringLiteral("A"), 1);
        order.type = c.type;
        order.channelId = c.channel;
        order.sourceType = c.source;
        order.externalAppIdentifyId = c.app;
        order.tableName = c.table;
        EXPECT_EQ(order.displayOrderType(), QString::fromUtf8(c.expected)) << c.expected;
    }

    Order order(QStringLiteral("A"), 1);
    EXPECT_EQ(OrderNameExt::orderName(order), QString());
    order.code = QStringLiteral("  ");
    EXPECT_EQ(OrderNameExt::orderName(order), QString());
    order.areaName = QStringLiteral("Tầng 1");
    order.tableName = QStringLiteral("B2");
    order.code = QStringLiteral("C9");
    EXPECT_EQ(OrderNameExt::orderName(order), QStringLiteral(" [Tầng 1 - B2] [C9]"));

    order.grandTotal = 100;
    order.paidTotal = 150;
    order.multipayMethod = QStringLiteral(R"([{"pay":150}])");
    EXPECT_EQ(debtAmount(order), 0);
    EXPECT_EQ(remainingAmount(order), -50);
    order.paidTotal = 30;
    EXPECT_EQ(debtAmount(order), 70);
    order.paymentStatus = 2;
    EXPECT_EQ(debtAmount(order), 0);

    OrderItem topping = orderAttrLine(std::nullopt, QStringLiteral("L"));
    topping.number = 5;
    OrderItem cancelled = orderAttrLine(5);
    cancelled.number = 7;
    OrderItem counted = orderAttrLine(-1);
    counted.number = 2;
    order.orderItems.set({topping, cancelled, counted});
    EXPECT_EQ(totalQuanity(order), 2);
}

TEST(OrderDisplay, CustomerNameAndPhone) {
    Order order(QStringLiteral("A"), 1);
    EXPECT_EQ(OrderCustomerInfoExt::displayCustomerName(order), QStringLiteral("Khách lẻ"));
    order.eInvoice = QStringLiteral(
        R"({"status":1,"customer":{"type_customer":1,"customer_company_name":"ABC","customer_phone_number":"0901"}})");
    EXPECT_EQ(OrderCustomerInfoExt::displayCustomerName(order), QStringLiteral("ABC"));
    EXPECT_EQ(OrderCustomerInfoExt::displayCustomerPhone(order), QStringLiteral("0901"));
    order.eInvoice = QStringLiteral(R"({"customer":{"type_customer":0}})");
    EXPECT_EQ(OrderCustomerInfoExt::displayCustomerName(order), QStringLiteral("Khách lẻ"));
    EXPECT_FALSE(OrderCustomerInfoExt::displayCustomerPhone(order));
    order.customerName = QStringLiteral("Lan");
    EXPECT_EQ(OrderCustomerInfoExt::displayCustomerName(order), QStringLiteral("Lan"));
}

TEST(OrderMutators, StampTablesOriginsAndDates) {
    Order order(QStringLiteral("A"), 1);
    EXPECT_EQ(order.personNum, 1);
    EXPECT_EQ(order.typePrint, -1);
    EXPECT_EQ(order.versionCodeChangeOrder, 1);
    EXPECT_EQ(order.billInfo, QStringLiteral("{}"));
    EXPECT_EQ(order.orderDelivery, QStringLiteral("{}"));
    EXPECT_EQ(order.externalOrderId, QStringLiteral(""));
    EXPECT_TRUE(order.orderItems.empty());

    order.updateTime(true, QDateTime(QDate(2024, 1, 4), QTime(8, 0)));
    order.updateTime(false, QDateTime(QDate(2024, 1, 5), QTime(9, 3)));
    EXPECT_EQ(order.regdate, QStringLiteral("2024-01-04 08:00:00"));
    EXPECT_EQ(order.orderDate, QStringLiteral("2024-01-04 08:00:00"));
    EXPECT_EQ(order.lastUpdateLocal, QStringLiteral("2024-01-05 09:03:00"));
    EXPECT_EQ(order.lastUpdate, QStringLiteral("2024-01-05 09:03:00"));
    EXPECT_EQ(order.getDisplayRegDate(), QStringLiteral("04-01, 08:00"));
    for (const char* text : {"abc", "   ", ""}) {
        order.regdateLocal = QString::fromLatin1(text);
        EXPECT_EQ(order.getDisplayRegDate(), QString()) << text;
    }
    order.regdateLocal = QStringLiteral("2024-01-05T09:03:00Z");
    EXPECT_EQ(order.getDisplayRegDate(), QStringLiteral("05-01, 09:03"));

    order.setTable({7, QStringLiteral("B7"), 2, std::nullopt});
    EXPECT_EQ(order.tableId, 7);
    EXPECT_EQ(order.areaId, 2);
    EXPECT_FALSE(order.areaName);
    OrderOriginExt::setAtTable(order);
    EXPECT_EQ(order.type, 3);
    EXPECT_EQ(order.typeName, QStringLiteral("Tại bàn"));

    order.synFlag = 4;
    EXPECT_FALSE(order.syncFlag());
    order.setSyncFlag(SyncFlag::syncFailed);
    EXPECT_EQ(order.synFlag, 3);

    const Order fake = Order::fake();
    EXPECT_EQ(fake.localId, QStringLiteral("123456"));
    EXPECT_EQ(fake.grandTotal, 12345.0);
    EXPECT_EQ(fake.personNum, 1);
}

TEST(OrderCopy, CopiesLinesAndKeepsTheSourceApart) {
    Order source(QStringLiteral("A"), 1);
    source.id = 5;
    source.tags = {QStringLiteral("vip")};
    source.vatReductionAmount = 12;
    source.prepaidCards = {Json{{"id", 1}}};
    source.itemsForPrintKitchen = {orderAttrLine(1)};
    OrderItem first = orderAttrLine(1);
    first.orderProductLocalId = QStringLiteral("L1");
    OrderItem second = orderAttrLine(1);
    second.orderProductLocalId = QStringLiteral("L2");
    source.orderItems.set({first, second});

    Order copy = source.clone();
    EXPECT_FALSE(copy.id);
    EXPECT_TRUE(copy.equalStoredFields(source));
    EXPECT_EQ(copy.vatReductionAmount, 12);
    EXPECT_EQ(copy.prepaidCards, source.prepaidCards);
    ASSERT_EQ(copy.orderItems.size(), 2u);
    EXPECT_EQ(copy.orderItems[1].orderProductLocalId, QStringLiteral("L2"));
    EXPECT_EQ(copy.itemsForPrintKitchen.size(), 1u);
    copy.orderItems.edit()[0].number = 9;
    copy.tags = {QStringLiteral("other")};
    EXPECT_NE(source.orderItems[0].number, 9);
    EXPECT_EQ(source.tags, QStringList{QStringLiteral("vip")});
}

TEST(OrderLineAttributes, PromotionFactsAndReasons) {
    OrderItem line = orderAttrLine();
    line.extra = QStringLiteral(
        R"({"promotion_id":"15","promotion_type":2.0,"promotion_name":null,"promotion_code":123,"topping_flg":true,"display_unit_name":true})");
    EXPECT_EQ(promotionId(line), 15);
    EXPECT_EQ(promotionType(line), 2);
    EXPECT_FALSE(promotionName(line));
    EXPECT_EQ(promotionCode(line), QStringLiteral("123"));
    EXPECT_FALSE(isFreeGift(line));

    const struct {
        std::optional<std::int64_t> discountId;
        double percent, price;
        bool expected;
    } discounts[] = {
        {0, 0, 5000, false}, {7, 0, 5000, true}, {7, 0, 0, false}, {std::nullopt, 5, 0, true}};
    for (const auto& d : discounts) {
        line.discountId = d.discountId;
        line.discountPercent = d.percent;
        line.discountPrice = d.price;
        EXPECT_EQ(isDiscount(line), d.expected);
    }

    const struct {
        const char* extra;
        const char* reason;
        const char* fallback;
        const char* shown;
    } reasons[] = {
        {R"({"promotion_code":"S1"})", "Summer sale", "Giảm giá", "Summer sale - S1"},
        {R"({"promotion_code":"S1"})", "Summer sale - S1", "Giảm giá", "Summer sale - S1"},
        {R"({"promotion_name":"Happy hour"})", "", "Giảm giá", "Happy hour"},
        {R"({})", "", "Giảm giá", "Giảm giá"},
        {R"({"promotion_name":" ","promotion_code":"S1"})", " ", "", "S1"},
    };
    for (const auto& r : reasons) {
        line.extra = QString::fromUtf8(r.extra);
        line.discountReason = QString::fromUtf8(r.reason);
        EXPECT_EQ(displayDiscountReason(line, QString::fromUtf8(r.fallback)),
                  QString::fromUtf8(r.shown))
            << r.extra;
    }
    line.extra = QStringLiteral(R"({"promotion_name":"Happy hour","promotion_code":""})");
    EXPECT_EQ(promotionDisplayName(line), QStringLiteral("Happy hour"));

    line.extra =
        QStringLiteral(R"({"promotion_id":1,"topping_flg":true,"display_unit_name":true})");
    clearPromotionExtra(line);
    EXPECT_EQ(line.extra, QStringLiteral(R"({"display_unit_name":true})"));
    line.extra = QStringLiteral("not json");
    clearPromotionExtra(line);
    EXPECT_EQ(line.extra, QStringLiteral("not json"));

    line.extra = QStringLiteral(R"({"promotion_type":8})");
    line.productType = 3;
    EXPECT_FALSE(isComboPromotion(line));
    line.productType = 5;
    EXPECT_TRUE(isComboPromotion(line));
}

TEST(OrderLineAttributes, StateTotalsTaxesAndNames) {
    const struct {
        std::optional<std::int64_t> status;
        std::optional<QString> parent;
        bool valid, invalid, cancellable;
    } states[] = {
        {5, std::nullopt, false, true, false},
        {8, QStringLiteral("0"), false, true, false},
        // A parent id of "0" marks a main line, like no parent at all.
        {1, QStringLiteral("0"), true, false, true},
        {2, QStringLiteral(" "), false, true, true},
        {-1, std::nullopt, true, false, false},
        {std::nullopt, std::nullopt, true, false, true},
        {1, QStringLiteral("L9"), false, false, true},
    };
    for (const auto& s : states) {
        const OrderItem line = orderAttrLine(s.status, s.parent);
        EXPECT_EQ(isValid(line), s.valid);
        EXPECT_EQ(isInvalidStatus(line), s.invalid);
        EXPECT_EQ(canCancel(line), s.cancellable);
    }
    OrderItem pending = orderAttrLine(0);
    EXPECT_TRUE(isPending(pending));
    pending.orderProductInvalid = 1;
    EXPECT_FALSE(isPending(pending));

    OrderItem line = orderAttrLine();
    line.price = 20000;
    line.number = 2;
    ProductOptionItem a(QStringLiteral("a"), 5000);
    a.quantity = 1;
    ProductOptionItem b(QStringLiteral("b"), 3000);
    b.quantity = 2;
    line.options.set({a, b});
    EXPECT_EQ(grandTotalTopping(line), 11000);
    EXPECT_EQ(grandTotalItem(line), 62000);

    line.extra = QStringLiteral(R"({"excise_tax_percent":"10","tax_deduction_amount":2.5})");
    EXPECT_EQ(exciseTaxPercent(line), 10);
    EXPECT_EQ(taxDeductionAmount(line), 2.5);
    EXPECT_EQ(exciseTaxAmount(line), 0);

    const QString language = Texts::language();
    Texts::setLanguage(QStringLiteral("vi"));
    line.unitName = QStringLiteral("Ly");
    line.extra = QStringLiteral(R"({"display_unit_name":true})");
    EXPECT_EQ(translatedName(line), QStringLiteral("Trà đá (Ly)"));
    EXPECT_EQ(translatedNameWithUnit(line, true), QStringLiteral("Ly - Trà đá"));
    line.productNameTranslations = QStringLiteral(
        R"([{"langcode":"en","text":"Iced tea"},{"langcode":"vi-VN","text":"Trà"}])");
    EXPECT_EQ(translatedName(line), QStringLiteral("Trà (Ly)"));
    line.productNameTranslations =
        QStringLiteral(R"([{"langcode":"vi-VN"},{"langcode":"vi","text":"X"}])");
    EXPECT_EQ(translatedName(line), QStringLiteral("Trà đá (Ly)"));
    line.productNameTranslations.reset();
    line.productName = QStringLiteral("Trà đá (ly)");
    EXPECT_EQ(translatedName(line), QStringLiteral("Trà đá (ly)"));
    Texts::setLanguage(language);
}

TEST(OrderLineAttributes, ServiceSubjectsAndPacks) {
    OrderItem line = orderAttrLine();
    EXPECT_FALSE(serviceSubjectInfo(line).isNotEmpty());
    line.extra = QStringLiteral(
        R"({"service_subject":{"title":"Pet","values":[{"label":"","field_key":"phone","value":"0901"},{"label":"x","value":"  "}]}})");
    ServiceSubjectInfo subject = serviceSubjectInfo(line);
    EXPECT_EQ(subject.title, QStringLiteral("Pet"));
    ASSERT_EQ(subject.values.size(), 1);
    EXPECT_EQ(subject.values[0],
              (ServiceSubjectValue{QStringLiteral("phone"), QStringLiteral("0901")}));
    line.extra = QStringLiteral(
        R"({"service_subject":{"values":[{"value":" "}],"data":{"name":"Mi","age":""}}})");
    subject = serviceSubjectInfo(line);
    ASSERT_EQ(subject.values.size(), 1);
    EXPECT_EQ(subject.values[0].key, QStringLiteral("name"));

    const Json option = {{"local_id", "o"},
                         {"name", "Wash"},
                         {"price", 100},
                         {"nested_options", Json::array({Json{{"local_id", "n"}, {"price", 50}}})}};
    const Json group = {{"group_local_id", "g"}, {"products", Json::array({option, option})}};
    line.combo = QString::fromStdString(Json::array({group, group}).dump());
    const std::vector<ProductOptionItem> pack = servicePackOptions(line);
    ASSERT_EQ(pack.size(), 4u);
    for (const ProductOptionItem& o : pack) {
        EXPECT_EQ(o.price, 0);
        EXPECT_EQ(o.parentProductId, 42);
        ASSERT_TRUE(o.nestedOptions);
        EXPECT_EQ(o.nestedOptions->at(0).price, 0);
    }
    line.combo = QStringLiteral("[\"not json\"]");
    EXPECT_TRUE(servicePackOptions(line).empty());

    line.timeOfUse = QStringLiteral("{}");
    EXPECT_FALSE(timeServiceJson(line));
    line.timeOfUse = QStringLiteral(R"({"block":15})");
    EXPECT_TRUE(timeServiceJson(line));
}

}  // namespace
