#include "image_print_fixture.h"
#include "printing/image/print_blocks.h"
#include "printing_test_support.h"

#include <gtest/gtest.h>

namespace {

using C = ComponentId;

class PrintWidgetBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        usePrintingTestLocale();
        TemplateManager::setStoredTemplateSource(StoredTemplateSource{
            [](std::int64_t) { return QList<PrintTemplateConfig>(); },
            [](std::int64_t) { return std::optional<PrintTemplateConfig>(); }});
    }

    static QStringList textsOf(const PrintData& data, const ConfigMap& configs, bool versionLine = false) {
        const PrintBlockPtr root = PrintWidgetBuilder::build(data, &configs, true, imageTestEnvironment(versionLine));
        root->layout(310, PrintLayoutContext{});
        return PrintBlocks::texts(*root);
    }

    static int countKind(const PrintBlock& root, const char* kind) {
        int n = 0;
        PrintBlocks::visit(root, [&](const PrintBlock& b) { n += QByteArray(b.kind()) == kind; });
        return n;
    }
};

TEST_F(PrintWidgetBuilderTest, AKindWithoutTemplatePrintsOnlyTheVersionLineWhenTheShopWantsIt) {
    const PrintData shift(TypePrint::shiftTransfer);
    const PrintBlockPtr none = PrintWidgetBuilder::build(shift, nullptr, true, imageTestEnvironment(false));
    EXPECT_EQ(none->layout(310, PrintLayoutContext{}).height(), 0);
    const PrintBlockPtr version = PrintWidgetBuilder::build(shift, nullptr, true, imageTestEnvironment(true));
    version->layout(310, PrintLayoutContext{});
    EXPECT_EQ(PrintBlocks::texts(*version), QStringList{"Phần mềm Zentil v1.2.3"});
}

TEST_F(PrintWidgetBuilderTest, ComponentsPrintWhenEnabledAndTheirDataIsThere) {
    PrintData data = imagePrintBill(TypePrint::payment, 0);
    data.invoiceNo = "00042";
    data.discounts = QList<DiscountSurchargeData>();
    data.placeName = "Bàn 5";
    data.cashierName = std::nullopt;
    data.debt = 0;

    const ConfigMap configs = imageOnlyComponents(
        TypePrint::payment, {{C::nameShop, {}},
                             {C::orderCode, {.title = QString("+ Số HĐ:")}},
                             {C::discount, {}},
                             {C::debt, {.title = QString("Nợ")}},
                             {C::eInvoice, {}},
                             {C::cashierPlace, {.title = QString("Thu ngân")}},
                             {C::totalPay, {.title = QString("Tổng cộng")}}});
    const QStringList texts = textsOf(data, configs);
    EXPECT_EQ(texts.value(0), "Zentil Cafe");
    EXPECT_TRUE(texts.contains("Số HĐ HD0042")) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains("Nợ"));  // zero debt fails its render test
    EXPECT_TRUE(texts.contains("** Thông tin HĐĐT **"));
    EXPECT_TRUE(texts.contains("Số hóa đơn: 00042"));
    const qsizetype place = texts.indexOf("Bàn 5");
    ASSERT_GT(place, 0);
    EXPECT_EQ(texts.value(place - 1), "");  // no cashier: an empty title beside the place
    EXPECT_TRUE(texts.contains("Tổng cộng"));

    ConfigMap disabled = configs;
    ComponentConfig shopName = *disabled.find(C::nameShop);
    shopName.enabled = false;
    disabled.put(shopName);
    EXPECT_FALSE(textsOf(data, disabled).contains("Zentil Cafe"));
}

TEST_F(PrintWidgetBuilderTest, AmountsPrintUnshortenedWithTheLabelsOfTheirKind) {
    NumConfig shortening = NumConfig::current();
    shortening.displayReducePrice = 1;
    NumConfig::setCurrent(shortening);

    struct Case {
        const char* name;
        TypePrint type;
        std::function<void(PrintData&)> fill;
        ComponentId component;
        QString title;
        QStringList expected;
    };
    const Case cases[] = {
        {"payment total", TypePrint::payment, [](PrintData& d) { d.totalPay = 1240000; }, C::totalPay, "Tổng cộng",
         {"Tổng cộng", "1.240.000đ"}},
        {"returned total", TypePrint::returnOrder, [](PrintData& d) { d.totalPrice = -150000; }, C::totalPrice, "Tổng",
         {"Tổng tiền hàng trả", "150.000đ"}},
        {"refund balance", TypePrint::refund, [](PrintData& d) { d.moneyBalanceAfter = 0; }, C::moneyBalanceAfter, "Số dư",
         {"Còn lại", "0đ"}},
        {"tax with percent", TypePrint::payment,
         [](PrintData& d) {
             d.taxPrice = 8000;
             d.taxPercent = 8;
         },
         C::tax, "Thuế", {"Thuế (8%)", "+8.000đ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintData data(c.type);
        c.fill(data);
        const QStringList texts = textsOf(
            data, imageOnlyComponents(c.type, {{c.component, {.title = c.title}}}));
        EXPECT_EQ(texts, c.expected);
    }
}

TEST_F(PrintWidgetBuilderTest, RowsNoDataFeedsPrintNothing) {
    // The delivery slip's "Còn lại" row would always read 0 to the customer.
    PrintData data = imagePrintBill(TypePrint::deliver, 0);
    const QStringList texts = textsOf(data, imageOnlyComponents(TypePrint::deliver, {{C::remainMoney, {.title = QString("Còn lại")}},
                                                                                     {C::timeDelivery, {.title = QString("Giao lúc")}}}));
    EXPECT_TRUE(texts.isEmpty()) << texts.join('|').toStdString();
}

TEST_F(PrintWidgetBuilderTest, ItemListsSeparateEntriesAndStrikeNothingButCanceledItems) {
    PrintData data = imagePrintBill(TypePrint::payment, 3);
    data.items[1].hasCanceled = true;
    data.items[2].productPrice = 40000;
    data.items.prepend(ItemData::category("Đồ uống"));

    const ConfigMap configs = imageOnlyComponents(TypePrint::payment, {{C::viewListItemGeneral2, {}}, {C::topping, {}}});
    const PrintBlockPtr root = PrintWidgetBuilder::build(data, &configs, true, imageTestEnvironment(false));
    root->layout(310, PrintLayoutContext{});
    EXPECT_EQ(countKind(*root, "dashedDivider"), 3);  // four entries
    const QStringList texts = PrintBlocks::texts(*root);
    // The list brings its title row along (the two always agree), then the entries in order.
    EXPECT_EQ(texts.mid(0, 4), (QStringList{"Tên", "SL", "Tổng", "Đồ uống"}));
    EXPECT_TRUE(texts.contains("Trà sữa số 1"));
    EXPECT_TRUE(texts.contains("+ Trân châu x 1"));

    PrintData single = imagePrintBill(TypePrint::payment, 1);
    const PrintBlockPtr one = PrintWidgetBuilder::build(single, &configs, true, imageTestEnvironment(false));
    EXPECT_EQ(countKind(*one, "dashedDivider"), 0);
}

TEST_F(PrintWidgetBuilderTest, KitchenTableDropsTheUnitFromTheNameAndReturnOrdersHeadTheirReturnedLines) {
    PrintData kitchen = imagePrintBill(TypePrint::kitchen, 0);
    ItemData coffee("Cà phê (ly)");
    coffee.itemUnitName = "ly";
    coffee.itemQuantity = 2;
    kitchen.items = {coffee, ItemData("Bánh mì")};
    const QStringList table =
        textsOf(kitchen, imageOnlyComponents(TypePrint::kitchen, {{C::kitchenItemTable, {}}}));
    EXPECT_TRUE(table.contains("Cà phê  ")) << table.join('|').toStdString();
    EXPECT_TRUE(table.contains("Bánh mì"));
    EXPECT_TRUE(table.contains("ly"));

    PrintData returned = imagePrintBill(TypePrint::returnOrder, 0);
    const QStringList heading =
        textsOf(returned, imageOnlyComponents(TypePrint::returnOrder, {{C::viewListItemGeneral2, {}}}));
    // No line returned: the heading still prints, under the title row.
    EXPECT_EQ(heading, (QStringList{"Tên", "SL", "Tổng", "Trả hàng"}));
}

}  // namespace
