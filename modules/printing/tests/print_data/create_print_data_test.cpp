#include <gtest/gtest.h>

#include <functional>

#include <QTemporaryDir>

#include "data/store/box.h"
#include "data/store/store_model.h"
#include "print_data_fakes.h"
#include "print_data_json.h"
#include "printing/enum/print_enums.h"
#include "printing/model/delivery_model.h"

// Behaviours of createPrintData that the golden files do not pin down on their own: switches
// that drop or keep lines, what a preview shows, that the order itself is never changed.

namespace {

struct PrintDataTest : ::testing::Test {
    PrintFakes fakes;
    Order order = printOrder();

    PrintData make(TypePrint type, CreatePrintDataOptions options = {}) {
        return createPrintData(order, type, options, fakes.env());
    }
};

QStringList printDataNames(const PrintData& data) {
    QStringList names;
    for (const ItemData& item : data.items) names.push_back(item.itemName);
    return names;
}

TEST_F(PrintDataTest, ThePassedOrderIsNeverChanged) {
    OrderItem combo = printLine("C1", "Combo", 30, 50000);
    combo.productType = 5;
    combo.options.set({printOption("Phần", 0)});
    order.orderItems.set(
        {combo, printChild("C1a", "C1", "Phần", 31, 0), printLine("L1", "Trà", 10, 1000)});
    const Json before = Json::parse(order.toJson().toStdString());
    for (const auto& row : EnumTable<TypePrint>::rows) make(row.value);
    EXPECT_EQ(Json::parse(order.toJson().toStdString()), before);
}

TEST_F(PrintDataTest, CancelledLinesShowOnPreviewsEvenWhenTheShopHidesThem) {
    OrderItem cancelled = printLine("L1", "Trà", 10, 1000);
    cancelled.status = 5;
    order.orderItems.set({cancelled});
    fakes.printOption.enablePrintCanceled = 0;
    EXPECT_TRUE(make(TypePrint::payment).items.isEmpty());
    CreatePrintDataOptions preview;
    preview.forPrinting = false;
    const PrintData shown = make(TypePrint::payment, preview);
    ASSERT_EQ(shown.items.size(), 1);
    EXPECT_TRUE(shown.items[0].hasCanceled);
    EXPECT_EQ(shown.items[0].totalPrice, 0);
    EXPECT_EQ(*shown.totalPriceOfCancel, 1000);
}

TEST_F(PrintDataTest, WithPrintSameItemsOffNoTwoLinesMerge) {
    order.orderItems.set(
        {printLine("L1", "Trà", 10, 1000), printLine("L2", "Trà", 10, 1000, 1, 3)});
    EXPECT_EQ(make(TypePrint::payment).items.size(), 1);
    fakes.printOption.printSameItems = false;
    EXPECT_EQ(make(TypePrint::payment).items.size(), 2);
}

TEST_F(PrintDataTest, LinesThatDifferInOneComparedValueStayApart) {
    struct Case {
        const char* name;
        std::function<void(OrderItem&)> change;
    } cases[] = {
        {"unit", [](OrderItem& l) { l.unitId = 2; }},
        {"unit price", [](OrderItem& l) { l.price = 1001; }},
        {"per-unit discount", [](OrderItem& l) { l.discountPrice = 10; }},
        {"topping", [](OrderItem& l) { l.options.set({printOption("Đá", 0)}); }},
        {"hourly service", [](OrderItem& l) { l.productType = 10; }},
        {"product id 0", [](OrderItem& l) { l.productId = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderItem first = printLine("L1", "Trà", 10, 1000);
        OrderItem second = printLine("L2", "Trà", 10, 1000, 1, 3);
        c.change(second);
        if (std::string(c.name) == "hourly service" || std::string(c.name) == "product id 0")
            c.change(first);
        order.orderItems.set({first, second});
        EXPECT_EQ(make(TypePrint::payment).items.size(), 2);
    }
}

TEST_F(PrintDataTest, ACancelItemMergeZeroesToppingTotals) {
    OrderItem a = printLine("L1", "Trà", 10, 1000);
    a.options.set({printOption("Thạch", 500)});
    OrderItem b = printLine("L2", "Trà", 10, 1000, 1, 2);
    b.options.set({printOption("Thạch", 500)});
    order.orderItems.set({a, b});
    const PrintData data = make(TypePrint::cancelItem);
    ASSERT_EQ(data.items.size(), 1);
    EXPECT_EQ(data.items[0].itemQuantity, 2);
    EXPECT_EQ(data.items[0].toppingData[0].totalPrice, 0);
    EXPECT_EQ(data.items[0].allItemLocalIds(), (QStringList{"L1", "L2"}));
}

TEST_F(PrintDataTest, KitchenTicketsNeedAPrinterFoodTicketsDoNot) {
    OrderItem noPrinter = printLine("L1", "Trà", 10, 1000);
    noPrinter.printPlaces = std::nullopt;
    OrderItem merged = printLine("L2", "Cà phê", 11, 1000, 1, 1);
    merged.status = 8;
    order.orderItems.set({noPrinter, merged, printLine("L3", "Bánh", 12, 1000, 1, 2)});
    EXPECT_EQ(printDataNames(make(TypePrint::kitchen)), QStringList{"Bánh"});
    EXPECT_EQ(printDataNames(make(TypePrint::foodTicket)), (QStringList{"Trà", "Bánh"}));
    EXPECT_EQ(printDataNames(make(TypePrint::mergeTable)), (QStringList{"Trà", "Cà phê", "Bánh"}));
}

TEST_F(PrintDataTest, TreatmentCardLinesPrintNoPrice) {
    OrderItem card = printLine("L1", "Liệu trình", 10, 300000);
    card.customerTreatmentCardId = 9;
    order.orderItems.set({card});
    const PrintData data = make(TypePrint::payment);
    EXPECT_EQ(data.items[0].itemPrice, 0);
    EXPECT_EQ(data.items[0].totalPrice, 0);
}

TEST_F(PrintDataTest, AQuantityZeroOutsideAppLinePrintsAZeroPriceNotNan) {
    order.externalAppIdentifyId = 1;
    order.channelId = 1;
    OrderItem line = printLine("L1", "Trà", 10, 1000, 0);
    line.grandTotal = 5000;
    order.orderItems.set({line});
    const PrintData data = make(TypePrint::payment);
    EXPECT_EQ(data.items[0].itemPrice, 0);
    EXPECT_EQ(data.items[0].totalPrice, 5000);
}

TEST_F(PrintDataTest, MoveAndMergeTicketsNameBothPlaces) {
    CreatePrintDataOptions options;
    options.tableTo = QStringLiteral("Tầng 2 - A5");
    options.orderMergeCode = QStringLiteral("HD009");
    const PrintData move = make(TypePrint::moveTable, options);
    EXPECT_EQ(*move.placeName, QStringLiteral("Tầng 2 - A5"));
    EXPECT_EQ(*move.tableTo, QStringLiteral("Tầng 1 - B1"));
    EXPECT_EQ(*move.orderCode, QStringLiteral("HD009"));
    EXPECT_EQ(*move.staffName, fakes.account);
    EXPECT_EQ(*move.timeCreated, QStringLiteral("01-05 12:00"));
    EXPECT_EQ(*make(TypePrint::mergeTable).placeName, QStringLiteral("Tầng 1 - B1 - HD001"));
    order.areaName = QString();
    EXPECT_EQ(*make(TypePrint::mergeTable).placeName, QStringLiteral("B1"));
}

TEST_F(PrintDataTest, TheBranchDateFormatAndAMissingBranch) {
    fakes.branch->showDateFormat = QStringLiteral("dd/MM/yyyy");
    EXPECT_EQ(*make(TypePrint::payment).timeCreated, QStringLiteral("01/05/2024 10:00"));
    fakes.branch.reset();
    const PrintData data = make(TypePrint::payment);
    EXPECT_EQ(*data.timeCreated, QStringLiteral("01-05 10:00"));
    EXPECT_FALSE(data.shopName.has_value());
}

TEST_F(PrintDataTest, GoodsTotalFollowsThePrintOptions) {
    order.tax = QStringLiteral(R"({"calculating_tax_according_to":2})");
    OrderItem line = printLine("L1", "Trà", 10, 100000);
    line.productTaxPercent = 10;
    line.productTaxPrice = 10000;
    line.discountPrice = 5000;
    order.orderItems.set({line});
    order.total = 100000;
    EXPECT_EQ(*make(TypePrint::payment).totalPrice, 100000 + 5000 - 10000);
    fakes.printOption.totalPriceIncludesTax = true;
    fakes.printOption.totalPriceIncludesDiscountSurcharge = true;
    EXPECT_EQ(*make(TypePrint::payment).totalPrice, 100000);
    EXPECT_EQ(*make(TypePrint::returnOrder).totalPrice, 100000);
}

TEST_F(PrintDataTest, EInvoiceAndMiniAppLinksOnlyWhenTheShopAllowsThem) {
    order.orderItems.set({printLine("L1", "Trà", 10, 1000)});
    fakes.miniApp = QStringLiteral("https://mini.test/o/{{order_id}}");
    EXPECT_FALSE(make(TypePrint::payment).eInvoiceLookup.has_value());
    EXPECT_FALSE(make(TypePrint::payment).miniAppOrderUrl.has_value());
    fakes.options.allowCustomerSelfIssueTaxInvoice = true;
    fakes.options.allowRewardPointsLater = 1;
    const PrintData data = make(TypePrint::payment);
    EXPECT_EQ(*data.eInvoiceLookup, QStringLiteral("https://lookup.test/ORD1"));
    EXPECT_EQ(*data.miniAppOrderUrl, QStringLiteral("https://mini.test/o/ORD1"));
    EXPECT_FALSE(make(TypePrint::provisional).eInvoiceLookup.has_value());
}

TEST(PrintItemLines, StaffComeFromCommissionsAndServiceIds) {
    PrintFakes fakes;
    Staff known;
    known.customerSupplierId = 7;
    known.fullName = QStringLiteral("Thợ Minh");
    fakes.staff = {known};
    Order order = printOrder();
    OrderItem line = printLine("L1", "Gội đầu", 10, 50000);
    line.commission = QStringLiteral(R"([{"staff_id":3,"staff_name":"Thợ Lan"}])");
    line.itemAccountServiceIds = QStringLiteral("[3, 7]");
    order.orderItems.set({line});
    const PrintData data = createPrintData(order, TypePrint::payment, {}, fakes.env());
    EXPECT_EQ(*data.items[0].staffSvName, QStringLiteral("Thợ Lan, Thợ Minh"));
}

TEST(PrintModels, DefaultsAndSmallRecords) {
    const PrintData data(TypePrint::payment);
    EXPECT_TRUE(data.items.isEmpty());
    EXPECT_EQ(data.numberOfCustomer, 1);
    EXPECT_EQ(data.timesPrint, 1);
    EXPECT_FALSE(data.isOpenCashDrawer || data.orderHaveTable);
    EXPECT_EQ(data.convertedAmount, 0);
    EXPECT_FALSE(data.orderCode || data.totalPrice || data.qrData);
    EXPECT_EQ(data.copyWith(), data);
    EXPECT_EQ(*data.copyWith(QStringLiteral("X")).orderCode, QStringLiteral("X"));

    ToppingData a{QStringLiteral("Đá"), 1, 0, 0, false, QString()};
    ToppingData b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.code = QStringLiteral("D");
    EXPECT_NE(a, b);

    EXPECT_EQ(option_print_food_ticket::fromValue(9), OptionPrintFoodTicket::noSplit);
    EXPECT_EQ(option_print_food_ticket::fromValue(3), OptionPrintFoodTicket::splitByNumber);
    EXPECT_EQ(enumTitle(OptionPrintFoodTicket::splitByProduct),
              QStringLiteral("Tách theo sản phẩm"));

    const DeliveryModel empty = DeliveryModel::fromJson(Json::object());
    EXPECT_EQ(empty.weightMeasure, 1);
    EXPECT_TRUE(empty.receiverName.isEmpty());
    EXPECT_EQ(DeliveryModel::fromJson(empty.toJson()), empty);
    EXPECT_EQ(empty.toJson().size(), 19u);
}

TEST(ShopOptionsCacheTest, ReloadsOnlyWhenTheCounterMoves) {
    std::int64_t counter = 1;
    int loads = 0;
    ShopOptionsCache cache([&]() -> std::optional<std::int64_t> { return counter; },
                           [&] {
                               ++loads;
                               ShopOptions options;
                               options.printOption = QStringLiteral(R"({"printSameItems":false})");
                               return options;
                           });
    const auto first = cache.current();
    EXPECT_FALSE(first->printOption.printSameItems);
    EXPECT_EQ(cache.current(), first);
    EXPECT_EQ(loads, 1);
    counter = 2;  // another process committed to the options box
    EXPECT_NE(cache.current(), first);
    EXPECT_EQ(loads, 2);

    ShopOptionsCache uncounted([] { return std::nullopt; },
                               [&] {
                                   ++loads;
                                   return ShopOptions();
                               });
    uncounted.current();
    uncounted.current();
    EXPECT_EQ(loads, 4);
}

}  // namespace

namespace {

// Printing keys its cached options on this counter: a commit made on another connection (as by
// the other process) must move it without any poll having run.
TEST(ShopOptionsCacheTest, TheCounterSeesCommitsOfAnotherConnection) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/db");
    std::shared_ptr<store::Store> mine = store::Store::open(folder, store::getStoreModel());
    const std::uint32_t box = ShopOptions::storeEntity().entityId;
    mine->box<ShopOptions>().put(ShopOptions{});
    const std::int64_t before = storeChangeCounter(*mine, box);
    EXPECT_GT(before, 0);
    {
        std::shared_ptr<store::Store> other =
            store::Store::openConnection(folder, store::getStoreModel());
        other->box<ShopOptions>().put(ShopOptions{});
    }
    EXPECT_GT(storeChangeCounter(*mine, box), before);
}

}  // namespace
