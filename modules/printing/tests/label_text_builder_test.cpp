#include "printing/builders/label_text_builder.h"
#include "printing_test_support.h"

#include <gtest/gtest.h>

namespace {

QString labelText(int x, int y, const QString& content) {
    return QStringLiteral("TEXT %1,%2,\"2\",1,1,1,\"%3\"\n").arg(x).arg(y).arg(content);
}

class LabelTextBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { usePrintingTestLocale(); }
};

TEST_F(LabelTextBuilderTest, AStickerLaysOutRowByRow) {
    LabelTextInput data;
    data.itemName = "Trà sữa";
    data.currentSticker = 2;
    data.totalSticker = 5;
    data.toppingData = {{"Trân châu", 2, 5000}, {"A", 1, 0}, {"B", 1, 0}};
    data.note = "+ less ice";
    data.itemPrice = 30000;
    data.discountPrice = 4000;
    data.totalQuantity = 2;
    data.orderCode = "HD01";
    data.timeCreated = "2026-12-17 09:05:00";
    data.placeName = "Bàn 5";
    LabelTextBuilder builder(1);
    const QStringList expected = {
        labelText(341, 10, "2/5"),
        labelText(5, 10, "Tra sua"),
        labelText(369, 35, "2"),  // the priced topping's quantity, not its price
        labelText(5, 35, "+ Tran chau"),
        labelText(5, 60, "+ less ice,A,B"),
        labelText(5, 85, QString(27, '-')),
        labelText(299, 110, "38.000"),  // 2 x 5 000 + 30 000 - 4 000 / 2
        labelText(5, 110, "HD01"),
        labelText(215, 135, "17/12, 09:05"),
        labelText(5, 135, "Ban 5"),
    };
    EXPECT_EQ(builder.generateTemplate(data, AdvancedConfig{}), expected);
    // The builder starts over for the next sticker.
    EXPECT_EQ(builder.generateTemplate(data, AdvancedConfig{}), expected);
}

TEST_F(LabelTextBuilderTest, NamesWrapWithoutBreakingWords) {
    const struct {
        const char* name;
        std::int64_t paper;
        QString expected;
    } cases[] = {
        {"Cà phê sữa đá Sài Gòn", 2,
         labelText(5, 10, "Ca phe sua da Sai") + labelText(5, 35, "Gon")},
        {"Supercalifragilistic", 2, labelText(5, 10, "") + labelText(5, 35, "Supercalifragilistic")},
        {"奶茶 Trà sữa", 1, labelText(5, 10, "Tra sua")},  // ideographs go, no leading space
        {"Say \"hi\"\nnow", 1, labelText(5, 10, "Say hinow")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LabelTextInput data;
        data.itemName = QString::fromUtf8(c.name);
        data.currentSticker = 2;
        data.totalSticker = 5;
        AdvancedConfig config;
        config.showPrice = config.showTime = false;
        EXPECT_EQ(LabelTextBuilder(c.paper).generateTemplate(data, config).value(1), c.expected);
    }
}

TEST_F(LabelTextBuilderTest, FreeToppingsJoinThePlusLineEvenWhenToppingsAreHidden) {
    LabelTextInput data;
    data.itemName = "Tea";
    data.toppingData = {{"Jelly", 1, 5000}, {"Ice", 1, 0}};
    AdvancedConfig config;
    config.showToppingItems = false;
    config.showPrice = config.showTime = false;
    const QStringList out = LabelTextBuilder(1).generateTemplate(data, config);
    EXPECT_EQ(out.value(2), labelText(5, 35, "+ Ice"));
    EXPECT_FALSE(out.join("").contains("Jelly"));
    EXPECT_EQ(out.value(0), labelText(341, 10, "0/0"));
}

TEST_F(LabelTextBuilderTest, TaxCountsOnlyWhenChargedByProductOnTop) {
    LabelTextInput data;
    data.itemPrice = 10000;
    data.taxPrice = 1600;
    data.totalQuantity = 2;
    const struct {
        const char* setting;
        double price;
    } cases[] = {
        {R"({"calculating_tax_according_to":2,"selling_price_includes_tax":0})", 10800},
        {R"({"calculating_tax_according_to":"2"})", 10800},
        {R"({"calculating_tax_according_to":2,"selling_price_includes_tax":1})", 10000},
        {R"({"calculating_tax_according_to":1})", 10000},
        {"not json", 10000},
        {"[2]", 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        data.taxSetting = c.setting;
        EXPECT_DOUBLE_EQ(LabelTextBuilder::grandTotalItem(data), c.price);
    }
}

}  // namespace
