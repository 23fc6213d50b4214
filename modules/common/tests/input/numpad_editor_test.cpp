#include "common/input/numpad_editor.h"

#include <gtest/gtest.h>

#include "common/models/num_config.h"

namespace {

NumConfig numpadEnConfig(bool showUnit = false, bool left = false) {
    NumConfig c;
    c.thousandsSeparator = QStringLiteral(",");
    c.decimalSeparator = QStringLiteral(".");
    c.currencyUnit = QStringLiteral("đ");
    c.displayCurrencyUnit = showUnit ? 1 : 0;
    c.isLeft = left;
    return c;
}

NumpadRules numpadMoneyRules() {
    NumpadRules r;
    r.columnCount = 4;
    r.showTripleZero = true;
    r.showRetype = true;
    return r;
}

NumpadRules numpadPinRules() {
    NumpadRules r;
    r.columnCount = 3;
    r.currency = false;
    r.decimal = false;
    r.groupThousands = false;
    r.plainInput = true;
    r.maxLength = 6;
    return r;
}

QString numpadType(QString text, const QStringList& keys, const NumpadRules& rules,
                   const NumConfig& config) {
    for (const QString& key : keys)
        text = NumpadEditor::apply(text, key, rules, config).value_or(text);
    return text;
}

struct NumpadCase {
    const char* name;
    NumpadRules rules;
    NumConfig config;
    const char* start;
    QStringList keys;
    const char* expected;
};

}  // namespace

TEST(NumpadEditorTest, EditingTable) {
    NumpadRules money = numpadMoneyRules();
    money.currency = false;
    NumpadRules abc;  // the simple keypad with an ABC key types literally
    abc.groupThousands = false;
    abc.plainInput = true;
    abc.decimal = false;
    abc.hasAbc = true;
    NumConfig vi = numpadEnConfig();
    vi.thousandsSeparator = QStringLiteral(".");
    vi.decimalSeparator = QStringLiteral(",");
    const std::vector<NumpadCase> cases = {
        {"0 then 7 replaces the zero", money, numpadEnConfig(), "", {"0", "7"}, "7"},
        {"0 then 0 stays 0", money, numpadEnConfig(), "", {"0", "0"}, "0"},
        {"000 on an empty number does nothing", money, numpadEnConfig(), "", {"000"}, ""},
        {"12 then 000", money, numpadEnConfig(), "", {"1", "2", "000"}, "12,000"},
        {"a second separator is ignored", money, numpadEnConfig(), "", {"1", ".", "5", "."}, "1.5"},
        {"000 after the separator is ignored", money, numpadEnConfig(), "1.5", {"000"}, "1.5"},
        {"grouping", money, numpadEnConfig(), "", {"1", "2", "3", "4", "5", "6", "7"}, "1,234,567"},
        {"grouping with decimals",
         money,
         numpadEnConfig(),
         "",
         {"1", "2", "3", "4", ".", "5"},
         "1,234.5"},
        {"DEL regroups", money, numpadEnConfig(), "1,234", {"DEL"}, "123"},
        {"DEL on nothing", money, numpadEnConfig(), "", {"DEL"}, ""},
        {"the comma key is the separator", money, vi, "12", {","}, "12,"},
        {"dot thousands", money, vi, "1234", {"5"}, "12.345"},
        {"unit on the right", numpadMoneyRules(), numpadEnConfig(true), "", {"5"}, "5đ"},
        {"unit on the left", numpadMoneyRules(), numpadEnConfig(true, true), "", {"5"}, "đ5"},
        {"a lone unit stays right", numpadMoneyRules(), numpadEnConfig(true), "đ", {"5"}, "5đ"},
        {"a lone unit moves left",
         numpadMoneyRules(),
         numpadEnConfig(true, true),
         "đ",
         {"5"},
         "đ5"},
        {"RETYPE keeps the unit",
         numpadMoneyRules(),
         numpadEnConfig(true),
         "1,500đ",
         {"RETYPE"},
         "đ"},
        {"ABC types literally", abc, numpadEnConfig(), "", {"0", "7", "0"}, "070"},
        {"PIN stops at six",
         numpadPinRules(),
         numpadEnConfig(true),
         "",
         {"1", "2", "3", "4", "5", "6", "7", "8"},
         "123456"},
        {"PIN never groups",
         numpadPinRules(),
         numpadEnConfig(),
         "",
         {"1", "0", "0", "0", "0"},
         "10000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numpadType(QString::fromUtf8(c.start), c.keys, c.rules, c.config),
                  QString::fromUtf8(c.expected))
            << c.name;
    }
}

TEST(NumpadEditorTest, RefusedAndUnchangedKeysReportNothing) {
    const NumConfig config = numpadEnConfig();
    EXPECT_FALSE(NumpadEditor::apply(QStringLiteral("123456"), QStringLiteral("7"),
                                     numpadPinRules(), config));
    EXPECT_FALSE(NumpadEditor::apply(QStringLiteral("12"), QStringLiteral("ABC"),
                                     numpadMoneyRules(), config));
    EXPECT_FALSE(NumpadEditor::apply(QStringLiteral("12"), QString(), numpadMoneyRules(), config));
}

TEST(NumpadEditorTest, RetypeReplacesTheNumberButKeepsTheUnit) {
    const NumConfig config = numpadEnConfig(true);
    NumpadRules rules = numpadMoneyRules();
    // DEL is not a replace key: the payment screen's armed flag survives it.
    EXPECT_FALSE(NumpadEditor::isReplaceKey(QStringLiteral("DEL")));
    EXPECT_EQ(*NumpadEditor::apply(QStringLiteral("1,500đ"), QStringLiteral("DEL"), rules, config),
              QStringLiteral("150đ"));
    EXPECT_TRUE(NumpadEditor::isReplaceKey(QStringLiteral("2")));
    EXPECT_EQ(
        *NumpadEditor::apply(QStringLiteral("150đ"), QStringLiteral("2"), rules, config, true),
        QStringLiteral("2đ"));
}

TEST(NumpadEditorTest, GridsOfTheFourModes) {
    const NumConfig config = numpadEnConfig();
    const QString blank;
    NumpadRules simple;  // decimal off
    simple.decimal = false;
    EXPECT_EQ(NumpadEditor::visibleKeys(numpadPinRules(), config),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", blank, "DEL"}));
    EXPECT_EQ(NumpadEditor::visibleKeys(simple, config),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", blank, "DEL"}));
    simple.hasAbc = true;
    EXPECT_EQ(NumpadEditor::visibleKeys(simple, config),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "DEL", "ABC"}));
    NumpadRules custom;
    custom.showTripleZero = true;
    custom.showDelete = false;
    EXPECT_EQ(NumpadEditor::visibleKeys(custom, config),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "000", "."}));
    const NumpadRules money = numpadMoneyRules();
    EXPECT_TRUE(NumpadEditor::sideColumnLayout(money));
    EXPECT_EQ(NumpadEditor::numColumns(money), 3);
    EXPECT_EQ(NumpadEditor::numRows(money, config), 4);
    EXPECT_EQ(NumpadEditor::visibleKeys(money, config),
              QStringList(
                  {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "000", ".", "DEL", "RETYPE"}));
}
