#include "cash_book/voucher_calculator.h"

#include <gtest/gtest.h>

#include "common/models/num_config.h"

namespace {

using cash_book::Button;
using cash_book::CalculatorValue;
using cash_book::VoucherCalculator;

// Presses the keys of `keys` (labels, "," or "." for the separator, "CE" for back-space) and
// counts the keys refused for passing the largest amount.
struct Typed {
    CalculatorValue value;
    int exceeded = 0;
};

Typed calculatorType(CalculatorValue start, const QStringList& keys) {
    Typed out{std::move(start), 0};
    for (const QString& label : keys) {
        const std::optional<Button> key = label == QLatin1String("sep") ? std::optional(Button::decimal)
                                                                         : cash_book::buttonFromLabel(label);
        if (!key) throw std::invalid_argument("unknown key");
        const auto result = VoucherCalculator::press(out.value, *key);
        out.exceeded += result.exceeded ? 1 : 0;
        if (result.next) out.value = *result.next;
    }
    return out;
}

class VoucherCalculatorTest : public ::testing::Test {
protected:
    void TearDown() override { NumConfig::setCurrent(NumConfig{}); }
};

TEST_F(VoucherCalculatorTest, KeysBuildTheExpressionAndItsAmount) {
    struct Case {
        const char* name;
        QStringList keys;
        QString expression;
        double money;
        int exceeded;
    };
    const QString nines = QStringLiteral("999999999999999");
    QStringList fifteen;
    for (int i = 0; i < 15; ++i) fifteen << QStringLiteral("9");
    const Case cases[] = {
        {"zero keys cannot start", {"0", "00", "000", "5"}, "5", 5, 0},
        {"no divisor starts with a zero", {"5", "÷", "0", "1", "0"}, "5÷10", 0.5, 0},
        {"an operator cannot start", {"+", "5"}, "5", 5, 0},
        {"an operator is never replaced", {"5", "+", "×"}, "5+", 5, 0},
        {"multiplication binds tighter", {"2", "+", "3", "×", "4"}, "2+3×4", 14, 0},
        {"a third decimal is refused", {"1", "sep", "2", "5", "3"}, "1.25", 1.25, 0},
        {"00 after one decimal passes", {"1", "sep", "2", "00"}, "1.200", 1.2, 0},
        {"one separator per number", {"1", "sep", "5", "sep", "+", "2", "sep", "5"}, "1.5+2.5", 4, 0},
        {"fifteen nines", fifteen, nines, 999999999999999.0, 0},
        {"a sixteenth nine", fifteen + QStringList{"9"}, nines, 999999999999999.0, 1},
        {"fifteen nines plus one", fifteen + QStringList{"+", "1"}, nines + "+", 999999999999999.0, 1},
        {"back-space after an operator", {"1", "2", "+", "CE"}, "12", 12, 0},
        {"back-space on nothing", {"CE"}, "", 0, 0},
        {"clear", {"1", "2", "C"}, "", 0, 0},
        {"no lower bound", {"5", "-", "1", "0"}, "5-10", -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Typed typed = calculatorType({}, c.keys);
        EXPECT_EQ(typed.value.expression, c.expression);
        EXPECT_DOUBLE_EQ(typed.value.money, c.money);
        EXPECT_EQ(typed.exceeded, c.exceeded);
    }
}

TEST_F(VoucherCalculatorTest, ACommaSeparatorReadsAsThePoint) {
    NumConfig comma;
    comma.decimalSeparator = QStringLiteral(",");
    comma.thousandsSeparator = QStringLiteral(".");
    NumConfig::setCurrent(comma);
    EXPECT_EQ(cash_book::buttonLabel(Button::decimal), QStringLiteral(","));
    EXPECT_DOUBLE_EQ(calculatorType({}, {"5", "sep"}).value.money, 5);
    const Typed typed = calculatorType({}, {"5", "sep", "5"});
    EXPECT_EQ(typed.value.expression, QStringLiteral("5,5"));
    EXPECT_DOUBLE_EQ(typed.value.money, 5.5);
}

TEST_F(VoucherCalculatorTest, AnOpenedAmountIsContinuedByTheKeys) {
    const CalculatorValue whole = VoucherCalculator::fromAmount(150000);
    EXPECT_EQ(whole.expression, QStringLiteral("150000"));
    EXPECT_EQ(whole.formattedExpression, QStringLiteral("150,000"));
    EXPECT_EQ(VoucherCalculator::fromAmount(1500.5).expression, QStringLiteral("1500.5"));
    const Typed typed = calculatorType(whole, {"+", "5", "0", "0", "0", "0"});
    EXPECT_EQ(typed.value.expression, QStringLiteral("150000+50000"));
    EXPECT_DOUBLE_EQ(typed.value.money, 200000);
    EXPECT_EQ(typed.value.formattedExpression, QStringLiteral("150,000+50,000"));
    // A number still being typed keeps its separator as typed.
    EXPECT_EQ(VoucherCalculator::formatNumbersInExpression(QStringLiteral("1200+5.")), QStringLiteral("1,200+5."));
    EXPECT_THROW(VoucherCalculator::calculate(QStringLiteral(".5")), std::invalid_argument);
}

}  // namespace
