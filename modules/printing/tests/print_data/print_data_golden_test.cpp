#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include <gtest/gtest.h>

#include "domain/order_engine/time_service_info.h"
#include "print_data_fakes.h"
#include "print_data_json.h"

// Whole print data of representative orders against committed JSON files. A failure shows the
// field that changed; ZENTIL_UPDATE_GOLDEN=1 rewrites the files after a deliberate change (read
// the diff before committing it).

namespace {

QString goldenPath(const char* name) {
    return QFileInfo(QString::fromUtf8(__FILE__))
        .dir()
        .filePath(QStringLiteral("golden/%1.json").arg(QString::fromUtf8(name)));
}

void goldenWithToppings(OrderItem& line, std::vector<ProductOptionItem> options) {
    line.options.set(std::move(options));
}

struct GoldenCase {
    const char* name;
    std::function<PrintData(PrintFakes&)> make;
};

PrintData goldenMergedPayment(PrintFakes& f) {
    Order order = printOrder();
    OrderItem a = printLine("L1", "Trà sữa", 10, 30000, 1, 0);
    goldenWithToppings(a, {printOption("Trân châu", 5000)});
    OrderItem b = printLine("L2", "Trà sữa", 10, 30000, 1, 5);  // joins L1
    goldenWithToppings(b, {printOption("Trân châu", 5000)});
    OrderItem c = printLine("L3", "Trà sữa", 10, 30000, 1, 6);  // another note: a line of its own
    c.noteProduct = QStringLiteral("ít đá");
    OrderItem d = printLine("L4", "Cà phê", 11, 20000, 1, 1);
    d.discountPrice = 2000;
    d.discountReason = QStringLiteral("Khách quen");
    OrderItem e =
        printLine("L5", "Cà phê", 11, 20000, 2, 8);  // the same discount per unit: joins L4
    e.discountPrice = 2000;
    e.discountReason = QStringLiteral("Khách quen");
    order.orderItems.set({e, d, c, b, a});
    order.total = 155000;
    order.grandTotal = 143000;
    order.discountPrice = 0;
    order.multipayMethod = QStringLiteral(
        R"([{"asset_name":"Tiền mặt","asset_type":0,"pay":150000,"amount":1,"paydate":"2024-05-01 12:00:00"}])");
    order.billInfo = QStringLiteral(R"({"refund_money":7000})");
    order.numberOfBillsPrinted = 1;
    order.tip = QStringLiteral(R"([{"staff_name":"Phục vụ B","tip_price":10000}])");
    return createPrintData(order, TypePrint::payment, {}, f.env());
}

Order goldenCancelledOrder() {
    Order order = printOrder();
    OrderItem kept = printLine("L1", "Bánh mì", 20, 25000);
    OrderItem cancelled = printLine("L2", "Nước cam", 21, 35000, 1, 2);
    cancelled.status = 5;
    cancelled.cancelReason = QStringLiteral("Hết hàng");
    order.orderItems.set({kept, cancelled});
    order.total = 25000;
    order.grandTotal = 25000;
    return order;
}

PrintData goldenCancelledShown(PrintFakes& f) {
    f.printOption.enablePrintCanceled = 1;
    return createPrintData(goldenCancelledOrder(), TypePrint::payment, {}, f.env());
}

PrintData goldenCancelledHidden(PrintFakes& f) {
    f.printOption.enablePrintCanceled = 0;
    return createPrintData(goldenCancelledOrder(), TypePrint::payment, {}, f.env());
}

// A plain combo (C1 with parts C1a, C1b), a promotion combo (P1 with parts P1a and a cancelled
// P1b; P1a has a topping), a line reprinted twice before and a line without a printer.
Order goldenComboOrder() {
    Order order = printOrder();
    OrderItem combo = printLine("C1", "Combo sáng", 30, 50000, 1, 0);
    combo.productType = 5;
    ProductOptionItem part = printOption("Bánh bao", 0);
    part.unitName = QStringLiteral("Cái");
    goldenWithToppings(combo, {part});
    OrderItem c1a = printChild("C1a", "C1", "Bánh bao", 31, 0, 1);
    c1a.unitName = QStringLiteral("Cái");
    goldenWithToppings(c1a, {printOption("Sốt cay", 2000)});
    OrderItem c1b = printChild("C1b", "C1", "Sữa đậu", 32, 0, 1);
    OrderItem promo = printLine("P1", "Combo khuyến mãi", 40, 60000, 1, 2);
    promo.productType = 5;
    promo.extra = QStringLiteral(R"({"promotion_type":8,"promotion_name":"Combo trưa"})");
    OrderItem p1a = printChild("P1a", "P1", "Cơm gà", 41, 45000, 3);
    goldenWithToppings(p1a, {printOption("Thêm trứng", 5000)});
    OrderItem p1b = printChild("P1b", "P1", "Canh", 42, 15000, 3);
    p1b.status = 5;
    OrderItem again = printLine("R1", "Phở bò", 50, 55000, 1, 4);
    again.timesPrinted = 2;
    OrderItem noPrinter = printLine("N1", "Nước suối", 51, 10000, 1, 5);
    noPrinter.printPlaces = QStringLiteral(" ");
    order.orderItems.set({combo, c1a, c1b, promo, p1a, p1b, again, noPrinter});
    order.total = 175000;
    order.grandTotal = 175000;
    return order;
}

PrintData goldenKitchenComboHidden(PrintFakes& f) {
    f.printOption.printDetailComboKitchen = false;
    return createPrintData(goldenComboOrder(), TypePrint::kitchen, {}, f.env());
}

PrintData goldenKitchenComboDetails(PrintFakes& f) {
    f.printOption.printDetailComboKitchen = true;
    f.printOption.printKitchenType = 0;
    return createPrintData(goldenComboOrder(), TypePrint::kitchen, {}, f.env());
}

PrintData goldenKitchenComboParts(PrintFakes& f) {
    f.printOption.printDetailComboKitchen = true;
    f.printOption.printKitchenType = 1;
    return createPrintData(goldenComboOrder(), TypePrint::kitchen, {}, f.env());
}

PrintData goldenBillComboPromotion(PrintFakes& f) {
    f.printOption.printDetailComboPayment = true;
    return createPrintData(goldenComboOrder(), TypePrint::payment, {}, f.env());
}

// A billiard table running since 11:00 (the clock says 13:00), the hour from 12:00 at double
// price: the provisional bill shows one line per price band.
PrintData goldenHourlyProvisional(PrintFakes& f) {
    Order order = printOrder();
    OrderItem hourly = printLine("H1", "Bàn bi-a", 60, 60000, 2, 0);
    hourly.productType = 10;
    hourly.productPrice = 60000;
    hourly.unitId = 5;
    hourly.unitName = QStringLiteral("Giờ");
    TimeServiceInfo info;
    info.session = TimeSession{QDateTime(QDate(2024, 5, 1), QTime(11, 0)), std::nullopt};
    PriceAdjustment band;
    band.id = 1;
    band.name = QStringLiteral("Giờ cao điểm");
    band.timeApplyType = 2;
    band.timeFrom = QStringLiteral("12:00");
    band.timeTo = QStringLiteral("13:00");
    band.adjustmentPercent = 100;
    info.priceAdjustments = {band};
    hourly.timeOfUse = QString::fromStdString(info.toJson().dump());
    order.orderItems.set({hourly, printLine("L1", "Nước suối", 51, 10000, 1, 1)});
    order.numberOfTicketsPrinted = 2;
    // The header keeps the order's own totals; only the lines are split.
    order.total = 130000;
    order.grandTotal = 130000;
    return createPrintData(order, TypePrint::provisional, {}, f.env());
}

QString goldenSubject(const char* title, const char* name) {
    return QStringLiteral(
               R"({"service_subject":{"title":"%1","subject_type":"pet","values":[{"field_key":"name","label":"Tên","value":"%2"},{"field_key":"note","label":"Ghi chú","value":" "}]}})")
        .arg(QString::fromUtf8(title), QString::fromUtf8(name));
}

PrintData goldenServiceSubjects(PrintFakes& f) {
    f.printOption.printByGroupOrderItem = 1;
    Order order = printOrder();
    OrderItem bathA = printLine("S1", "Tắm", 70, 100000, 1, 0);
    bathA.extra = goldenSubject("Thú cưng", "Mèo");
    bathA.orderProductCategoryName = QStringLiteral("Spa");
    OrderItem bathB = printLine("S2", "Tắm", 70, 100000, 1, 1);
    bathB.extra = goldenSubject("Thú cưng", "Chó");
    bathB.orderProductCategoryName = QStringLiteral("Spa");
    OrderItem cutA = printLine("S3", "Cắt tỉa", 71, 80000, 1, 2);
    cutA.extra = goldenSubject("Thú cưng", "Mèo");
    cutA.orderProductCategoryName = QStringLiteral("Spa");
    OrderItem food = printLine("S4", "Hạt", 72, 50000, 1, 3);  // no category, no subject
    order.orderItems.set({bathA, bathB, cutA, food});
    order.total = 330000;
    order.grandTotal = 330000;
    return createPrintData(order, TypePrint::payment, {}, f.env());
}

PrintData goldenOutsideApp(PrintFakes& f) {
    Order order = printOrder();
    order.externalAppIdentifyId = 2;
    order.channelId = 3;
    order.channelName = QStringLiteral("Đối tác giao hàng");
    order.type = 4;
    order.tableId = std::nullopt;
    order.tableName = std::nullopt;
    order.orderDelivery = QStringLiteral(
        R"({"receiver_name":"Chị Hoa","receiver_tel":"0911111111","shipping_address":"2 Hai Bà Trưng"})");
    OrderItem line = printLine("L1", "Bún chả", 80, 40000, 3, 0);
    goldenWithToppings(line, {printOption("Thêm chả", 10000)});
    line.grandTotal = 165000;  // the partner's price: 3 x 45,000 plus 3 x 10,000 of toppings
    order.orderItems.set({line});
    order.total = 165000;
    order.grandTotal = 165000;
    return createPrintData(order, TypePrint::deliver, {}, f.env());
}

PrintData goldenReturnItems(PrintFakes& f) {
    Order order = printOrder();
    order.areaName = std::nullopt;
    OrderItem line = printLine("L1", "Trà đào", 90, 35000, 1, 0);
    line.originalNumber = 3;
    line.printPlaces = QStringLiteral("212");
    goldenWithToppings(line, {printOption("Thạch", 5000)});
    OrderItem child = printChild("L1a", "L1", "Đào miếng", 91, 0, 0);
    order.orderItems.set({line, child});
    CreatePrintDataOptions options;
    options.staffNameReturnItem = QStringLiteral("Quản lý C");
    return createPrintData(order, TypePrint::returnItem, options, f.env());
}

PrintData goldenReservationTaxByProduct(PrintFakes& f) {
    Order order = printOrder();
    order.sourceType = 4;
    order.tax = QStringLiteral(R"({"calculating_tax_according_to":2})");
    order.billInfo = QStringLiteral(
        R"({"table_selected":[{"name":"B1"},{"name":"B2"}],"time_range":"18:00 - 20:00"})");
    order.multipayMethod = QStringLiteral(
        R"([{"asset_name":"Chuyển khoản","asset_type":1,"pay":100000,"amount":1,"paydate":"2024-04-30 09:00:00"},)"
        R"({"asset_name":"Tiền mặt","asset_type":0,"pay":50000,"amount":1,"paydate":"2024-04-30 09:00:00"},)"
        R"({"asset_name":"Tiền mặt","asset_type":0,"pay":80000,"amount":1,"paydate":"2024-05-01 12:30:00"}])");
    OrderItem a = printLine("L1", "Lẩu", 100, 200000, 1, 0);
    a.productTaxPercent = 8;
    a.productTaxPrice = 16000;
    OrderItem b = printLine("L2", "Bia", 101, 20000, 2, 1);
    b.productTaxPercent = 10;
    b.productTaxPrice = 2000;
    order.orderItems.set({a, b});
    order.total = 260000;
    order.grandTotal = 260000;
    order.paidType = 2;
    return createPrintData(order, TypePrint::payment, {}, f.env());
}

const GoldenCase kGoldenCases[] = {
    {"payment_merged_lines", goldenMergedPayment},
    {"payment_cancelled_line_printed", goldenCancelledShown},
    {"payment_cancelled_line_hidden", goldenCancelledHidden},
    {"kitchen_combo_hidden", goldenKitchenComboHidden},
    {"kitchen_combo_promotion_details", goldenKitchenComboDetails},
    {"kitchen_combo_parts_individually", goldenKitchenComboParts},
    {"payment_combo_promotion", goldenBillComboPromotion},
    {"provisional_hourly_split", goldenHourlyProvisional},
    {"payment_service_subjects_by_category", goldenServiceSubjects},
    {"delivery_outside_app_pricing", goldenOutsideApp},
    {"return_items", goldenReturnItems},
    {"payment_reservation_tax_by_product", goldenReservationTaxByProduct},
};

TEST(PrintDataGolden, EachOrderGivesItsCommittedPrintData) {
    const bool update = qEnvironmentVariableIntValue("ZENTIL_UPDATE_GOLDEN") == 1;
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.name);
        PrintFakes fakes;
        const Json actual = printJson(c.make(fakes));
        QFile file(goldenPath(c.name));
        if (update) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray::fromStdString(actual.dump(2) + "\n"));
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const Json expected = Json::parse(file.readAll().toStdString());
        EXPECT_EQ(actual, expected) << Json::diff(expected, actual).dump(2);
    }
}

}  // namespace
