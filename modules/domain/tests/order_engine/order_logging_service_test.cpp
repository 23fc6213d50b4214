#include <gtest/gtest.h>

#include <functional>

#include "common/utils/json_parse.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order.h"
#include "domain/order_engine/order_logging_service.h"
#include "order_line_fakes.h"

namespace {

OrderItem loggingTestItem(const char* name, double number, double price) {
    OrderItem item(QStringLiteral("L"), QStringLiteral("O"), 77, 1, 1, QString::fromUtf8(name));
    item.number = number;
    item.price = price;
    return item;
}

ProductOptionItem loggingTestOption(const char* localId, const char* name) {
    ProductOptionItem option(QString::fromUtf8(name), 5000);
    option.localId = QString::fromLatin1(localId);
    return option;
}

DischargeDto loggingTestDischarge(bool percent, double value, const char* reason) {
    DischargeDto entry;
    entry.isPercent = percent;
    entry.percent = percent ? value : 0;
    entry.price = percent ? 0 : value;
    entry.priceBeforeTax = percent ? 0 : value;
    if (reason != nullptr) entry.reason = QString::fromUtf8(reason);
    return entry;
}

QString lastLine(const Order& order) {
    const Json log = JsonParse::parse(order.logOrder->toStdString());
    return QString::fromStdString(log.back()["details"].back().get<std::string>());
}

TEST(OrderLoggingServiceTest, GoldenTexts) {
    using S = OrderLoggingService;
    struct Case {
        const char* name;
        std::function<void(Order&, const OrderSession&)> log;
        const char* line;
        const char* action;
    };
    const Case cases[] = {
        {"new order", [](Order& o, const OrderSession& s) { S::saveOrder(o, s, true); },
         "2026-12-17 09:30:05 tạo mới đơn  [HD00012]", "add"},
        {"save", [](Order& o, const OrderSession& s) { S::saveOrder(o, s, false); },
         "2026-12-17 09:30:05 lưu đơn  [HD00012]", "edit"},
        {"add items",
         [](Order& o, const OrderSession& s) {
             OrderItem tea = loggingTestItem("Trà đào", 2, 30000);
             tea.options.set({loggingTestOption("a", "Trân châu"), loggingTestOption("b", "Thạch")});
             tea.discountPercent = 10;
             tea.surchargePrice = 2000;
             tea.noteProduct = QStringLiteral("ít đá");
             S::addItems(o, s, {tea, loggingTestItem("Bánh", 1, 15000)});
         },
         "2026-12-17 09:30:05 thêm sản phẩm đơn  [HD00012] \"Trà đào\" x2 với đơn giá 30,000, "
         "Trân châu, Thạch, giảm giá 10%, phụ thu 2,000, ghi chú: ít đá, \"Bánh\" x1 với đơn giá 15,000",
         "add"},
        {"update item",
         [](Order& o, const OrderSession& s) {
             OrderItem before = loggingTestItem("Trà đào", 1, 30000);
             before.options.set({loggingTestOption("a", "Trân châu")});
             before.noteProduct = QStringLiteral("nóng");
             OrderItem after = loggingTestItem("Trà đào", 3, 30000);
             after.unitName = QStringLiteral("Ly lớn");
             after.discountPercent = 5;
             after.options.set({loggingTestOption("b", "Thạch")});
             S::updateItems(o, s, after, before);
         },
         "2026-12-17 09:30:05 cập nhật sản phẩm đơn  [HD00012] \"Trà đào\", số lượng: 1 -> 3, "
         "đơn vị:  -> Ly lớn, giảm giá: 0% -> 5%, ghi chú: nóng -> , thêm: Thạch, xóa: Trân châu",
         "edit"},
        {"cancel item",
         [](Order& o, const OrderSession& s) {
             OrderItem item = loggingTestItem("Bánh", 1, 15000);
             item.cancelReason = QStringLiteral("khách đổi ý");
             S::cancelItem(o, s, item);
         },
         "2026-12-17 09:30:05 hủy sản phẩm đơn  [HD00012] \"Bánh\", lý do: khách đổi ý", "cancel"},
        {"return items",
         [](Order& o, const OrderSession& s) {
             S::returnItems(o, s, {loggingTestItem("Bánh", 1, 0), loggingTestItem("Trà", 2.5, 0)});
         },
         "2026-12-17 09:30:05 trả món đơn  [HD00012] : \"Bánh\" x1, : \"Trà\" x2.5", "edit"},
        {"select promotion items",
         [](Order& o, const OrderSession& s) {
             S::selectPromotionItems(o, s, {loggingTestItem("Bánh", 1, 0)});
         },
         "2026-12-17 09:30:05 chọn món khuyến mãi đơn  [HD00012] \"Bánh\" x1", "edit"},
        {"tax", [](Order& o, const OrderSession& s) { S::changeTax(o, s, 8); },
         "2026-12-17 09:30:05 cập nhật thuế 8% đơn  [HD00012]", "edit"},
        {"promotions",
         [](Order& o, const OrderSession& s) {
             S::updatePromotion(o, s, {QStringLiteral("Giờ vàng"), QStringLiteral("Thứ hai")});
         },
         "2026-12-17 09:30:05 cập nhật khuyến mãi đơn  [HD00012] : Giờ vàng, Thứ hai", "edit"},
        {"discounts",
         [](Order& o, const OrderSession& s) {
             S::changeOrderDiscountSurcharge(
                 o, s, {loggingTestDischarge(true, 10, "khách quen"), loggingTestDischarge(false, 5000, nullptr)},
                 true);
         },
         "2026-12-17 09:30:05 thêm giảm giá 10%, lý do: khách quen, thêm giảm giá 5,000 đơn  [HD00012]",
         "edit"},
        {"discount removed by the system",
         [](Order& o, const OrderSession& s) {
             S::removeOrderDiscountSurcharge(o, s, loggingTestDischarge(true, 10, "khách quen"), true,
                                             QStringLiteral("A1"),
                                             OrderRemoveSystemCode::r10201NotCombinable);
         },
         "2026-12-17 09:30:05 xóa giảm giá 10%(khách quen) #R102.01-A1 đơn  [HD00012]", "edit"},
        {"surcharge removed by hand",
         [](Order& o, const OrderSession& s) {
             S::removeOrderDiscountSurcharge(o, s, loggingTestDischarge(false, 3000, nullptr), false);
         },
         "2026-12-17 09:30:05 xóa phụ thu 3,000 đơn  [HD00012]", "edit"},
        {"customer changed",
         [](Order& o, const OrderSession& s) {
             S::changeCustomer(o, s, QStringLiteral("Hoa"), 2, QStringLiteral("Lan"), 1);
         },
         "2026-12-17 09:30:05 sửa khách hàng Lan -> Hoa đơn  [HD00012]", "edit"},
        {"customer removed",
         [](Order& o, const OrderSession& s) {
             S::changeCustomer(o, s, QString(), std::nullopt, QStringLiteral("Lan"), 1);
         },
         "2026-12-17 09:30:05 xóa khách hàng Lan đơn  [HD00012]", "edit"},
        {"note edited",
         [](Order& o, const OrderSession& s) {
             S::changeNote(o, s, QStringLiteral("cũ"), QStringLiteral("mới"));
         },
         "2026-12-17 09:30:05 sửa ghi chú đơn  [HD00012] : mới", "edit"},
        {"note removed",
         [](Order& o, const OrderSession& s) { S::changeNote(o, s, QStringLiteral("cũ"), QString()); },
         "2026-12-17 09:30:05 xóa ghi chú đơn  [HD00012]", "edit"},
        {"channel",
         [](Order& o, const OrderSession& s) { S::changeSaleChannel(o, s, QStringLiteral("Grab")); },
         "2026-12-17 09:30:05 chọn kênh bán hàng Grab đơn  [HD00012]", "change_sale_channel"},
        {"payment", [](Order& o, const OrderSession& s) { S::payment(o, s); },
         "2026-12-17 09:30:05 thanh toán đơn  [HD00012]", "payment_order"},
        {"move table",
         [](Order& o, const OrderSession& s) { S::moveTable(o, s, QStringLiteral("Tầng 1 - Bàn 5")); },
         "2026-12-17 09:30:05 chuyển bàn đơn  [HD00012] đến Tầng 1 - Bàn 5", "change_table"},
        {"merge tables",
         [](Order& o, const OrderSession& s) {
             S::mergeTable(o, s, QStringLiteral(" [HD00011]"), QStringLiteral(" [HD00012]"));
         },
         "2026-12-17 09:30:05 gộp  đơn  [HD00012] (gộp đơn  [HD00011] vào đơn  [HD00012])",
         "merge_table"},
        {"split",
         [](Order& o, const OrderSession& s) {
             o.orderItems.set({loggingTestItem("Bánh", 1, 0), loggingTestItem("Trà", 2, 0)});
             S::splitOrder(o, s, QStringLiteral(" [HD00010]"));
         },
         "2026-12-17 09:30:05 tách đơn  [HD00012] từ đơn  [HD00010] với các món: \"Bánh\" x1, \"Trà\" x2",
         "divide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order order(QStringLiteral("O"), 77);
        order.code = QStringLiteral("HD00012");
        const OrderSession session = orderLineTestSession();
        c.log(order, session);
        EXPECT_EQ(lastLine(order), QString::fromUtf8(c.line));
        EXPECT_EQ(order.action, QString::fromLatin1(c.action));
    }
}

TEST(OrderLoggingServiceTest, EntriesGroupByAccountAndKeepOldText) {
    OrderSession session = orderLineTestSession();
    Order order(QStringLiteral("O"), 77);
    OrderLoggingService::saveOrder(order, session, true);
    OrderLoggingService::payment(order, session);
    EXPECT_EQ(order.logOrder,
              QStringLiteral(R"([{"accountId":"12","accountName":"Thu ngân Lan","deviceName":"Máy quầy 1",)"
                             R"("action":"payment_order","details":["2026-12-17 09:30:05 tạo mới",)"
                             R"("2026-12-17 09:30:05 thanh toán"]}])"));

    OrderSession nobody = session;
    nobody.accountId = 0;
    nobody.accountName.clear();
    nobody.loginDeviceName = QStringLiteral("Máy 2");
    OrderLoggingService::printBill(order, nobody);
    Json log = JsonParse::parse(order.logOrder->toStdString());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1]["accountId"], "0");
    EXPECT_EQ(log[1]["accountName"], "");

    Order legacy(QStringLiteral("O2"), 77);
    legacy.logOrder = QStringLiteral("09:00 tạo đơn bởi Lan");
    OrderLoggingService::printProvisional(legacy, session);
    log = JsonParse::parse(legacy.logOrder->toStdString());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["details"],
              Json::parse(R"(["09:00 tạo đơn bởi Lan", "2026-12-17 09:30:05 in tạm tính"])"));
}

TEST(OrderLoggingServiceTest, NothingVisibleLogsNothing) {
    const OrderSession session = orderLineTestSession();
    Order order(QStringLiteral("O"), 77);
    order.action = QStringLiteral("add");
    const std::optional<QString> emptyLog = order.logOrder;
    OrderLoggingService::addItems(order, session, {});
    OrderItem item = loggingTestItem("Trà", 1, 30000);
    OrderItem tiny = item;
    tiny.price = 30000.0001;
    OrderLoggingService::updateItems(order, session, tiny, item);
    OrderItem noted = item;
    noted.noteProduct = QStringLiteral("a");
    OrderItem renoted = item;
    renoted.noteProduct = QStringLiteral("b");
    OrderLoggingService::updateItems(order, session, renoted, noted);
    OrderLoggingService::changeCustomer(order, session, QStringLiteral("Hoa"), 5,
                                        QStringLiteral("Hoa"), 5);
    EXPECT_EQ(order.logOrder, emptyLog);
    EXPECT_EQ(order.action, QStringLiteral("add"));

    OrderLoggingService::promotionRestoreFailure(order, session, QStringLiteral("P201"));
    EXPECT_EQ(lastLine(order), QStringLiteral("2026-12-17 09:30:05 #P201"));
    EXPECT_EQ(order.action, QStringLiteral("add"));
}

}  // namespace
