#pragma once

#include <QString>

#include <optional>

namespace cash_book {

// The keys of the voucher editor's amount keypad, in the order Button lookups search.
enum class Button {
    zero, one, two, three, four, five, six, seven, eight, nine,
    plus, minus, multiply, divide, clear, backSpace, decimal, doubleZero, tripleZero, ok
};

// "0".."9", "+", "-", "×", "÷", "C", "CE", the shop's decimal separator, "00", "000", "OK".
QString buttonLabel(Button button);
// The first key whose label is the text.
std::optional<Button> buttonFromLabel(const QString& label);
bool isOperator(Button button);
bool isZero(Button button);

// What the keypad has typed: the expression, its value (the voucher's amount) and the
// expression with each finished number written as an amount.
struct CalculatorValue {
    QString expression;
    double money = 0;
    QString formattedExpression;
    bool operator==(const CalculatorValue&) const = default;
};

// The key handling of the amount keypad. Pure: the caller shows the toast when a key would
// pass the largest amount.
class VoucherCalculator {
public:
    static constexpr double kMaxAmount = 999999999999999.0;

    struct Result {
        std::optional<CalculatorValue> next;  // none: the key changed nothing
        bool exceeded = false;                // refused because the value would pass kMaxAmount
    };
    static Result press(const CalculatorValue& current, Button key);

    // The value of an expression of digits, the separator and the four operators, "×" and "÷"
    // binding tighter, left to right. A trailing operator or separator is ignored; anything
    // else that does not parse throws std::invalid_argument.
    static double calculate(const QString& expression);
    static QString validExpression(const QString& expression);
    static QString formatNumbersInExpression(const QString& expression);
    // The start of an editor opened with an amount: its digits without decimals when whole.
    static CalculatorValue fromAmount(double amount);
};

}  // namespace cash_book
