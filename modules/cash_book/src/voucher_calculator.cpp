#include "cash_book/voucher_calculator.h"

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <stdexcept>

#include "common/models/num_config.h"
#include "common/utils/number_format_utils.h"

namespace cash_book {
namespace {

const QString kCalculatorOperators = QStringLiteral("÷-+×");

// A recursive-descent reader over the normalised text ("*", "/", "." only).
class CalculatorParser {
public:
    explicit CalculatorParser(const QString& text) : text_(text) {}

    double parse() {
        const double value = sum();
        if (at_ != text_.size()) throw std::invalid_argument("unexpected character");
        return value;
    }

private:
    double sum() {
        double value = product();
        while (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
            const QChar op = text_[at_++];
            const double right = product();
            value = op == '+' ? value + right : value - right;
        }
        return value;
    }
    double product() {
        double value = number();
        while (at_ < text_.size() && (text_[at_] == '*' || text_[at_] == '/')) {
            const QChar op = text_[at_++];
            const double right = number();
            value = op == '*' ? value * right : value / right;
        }
        return value;
    }
    double number() {
        const qsizetype start = at_;
        while (at_ < text_.size() && text_[at_].isDigit()) ++at_;
        if (at_ == start) throw std::invalid_argument("a number is expected");
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            const qsizetype fraction = at_;
            while (at_ < text_.size() && text_[at_].isDigit()) ++at_;
            if (at_ == fraction) throw std::invalid_argument("a number ends with its point");
        }
        return text_.mid(start, at_ - start).toDouble();
    }

    const QString& text_;
    qsizetype at_ = 0;
};

QString calculatorDecimal() {
    const QString separator = NumConfig::current().decimalSeparator;
    return separator.isEmpty() ? QStringLiteral(".") : separator;
}

}  // namespace

QString buttonLabel(Button button) {
    static const std::array<const char*, 20> labels = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+",
                                                       "-", "×", "÷", "C", "CE", "",  "00", "000", "OK"};
    if (button == Button::decimal) return calculatorDecimal();
    return QString::fromUtf8(labels[std::size_t(button)]);
}

std::optional<Button> buttonFromLabel(const QString& label) {
    for (int i = 0; i <= int(Button::ok); ++i) {
        if (buttonLabel(Button(i)) == label) return Button(i);
    }
    return std::nullopt;
}

bool isOperator(Button b) {
    return b == Button::plus || b == Button::minus || b == Button::multiply || b == Button::divide;
}

bool isZero(Button b) { return b == Button::zero || b == Button::doubleZero || b == Button::tripleZero; }

QString VoucherCalculator::validExpression(const QString& expression) {
    QString text = expression;
    if (!text.isEmpty()) {
        const QString last = text.right(1);
        if (kCalculatorOperators.contains(last) || last == calculatorDecimal()) text.chop(1);
    }
    text.replace(QStringLiteral("×"), QStringLiteral("*"));
    text.replace(QStringLiteral("÷"), QStringLiteral("/"));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

double VoucherCalculator::calculate(const QString& expression) {
    if (expression.isEmpty()) return 0;
    const QString text = validExpression(expression);
    if (text.isEmpty()) return 0;
    return CalculatorParser(text).parse();
}

QString VoucherCalculator::formatNumbersInExpression(const QString& expression) {
    QString text = expression;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("\\d+(?:\\.\\d+)?(?=[÷\\-+×]|$)"));
    QString out;
    qsizetype last = 0;
    auto it = number.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        out += NumberFormatUtils::format(m.captured().toDouble(), NumberFormatOptions{.showUnit = false});
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

CalculatorValue VoucherCalculator::fromAmount(double amount) {
    CalculatorValue value;
    value.money = amount;
    value.expression = std::floor(amount) == amount ? QString::number(qint64(amount)) : QString::number(amount, 'g', 17);
    // The shortest text that reads back as the amount (1500.5, not 1500.4999…).
    if (std::floor(amount) != amount) {
        for (int digits = 1; digits <= 17; ++digits) {
            const QString candidate = QString::number(amount, 'g', digits);
            if (candidate.toDouble() == amount) {
                value.expression = candidate;
                break;
            }
        }
    }
    value.formattedExpression = formatNumbersInExpression(value.expression);
    return value;
}

VoucherCalculator::Result VoucherCalculator::press(const CalculatorValue& current, Button key) {
    const QString& expression = current.expression;
    if (key == Button::clear) return {CalculatorValue{}, false};
    if (key == Button::backSpace) {
        if (expression.isEmpty()) return {};
        const QString shorter = expression.left(expression.size() - 1);
        try {
            return {CalculatorValue{shorter, calculate(shorter), formatNumbersInExpression(shorter)}, false};
        } catch (const std::invalid_argument&) {
            return {};
        }
    }
    if (key == Button::ok) return {};
    const std::optional<Button> previous =
        expression.isEmpty() ? std::nullopt : buttonFromLabel(expression.right(1));
    if (isZero(key) && (expression.isEmpty() || previous == Button::divide)) return {};
    if (isOperator(key) && (expression.isEmpty() || (previous && isOperator(*previous)))) return {};
    if (key == Button::decimal && previous == Button::decimal) return {};
    const QString separator = calculatorDecimal();
    QString typing = expression;
    for (const QChar op : kCalculatorOperators) typing = typing.split(op).last();
    if (key == Button::decimal && typing.contains(separator)) return {};
    if (typing.contains(separator) && !isOperator(key)) {
        const QString fraction = typing.mid(typing.indexOf(separator) + separator.size());
        if (fraction.size() >= NumConfig::current().numberOfDecimalPlaces) return {};
    }
    const QString candidate = expression + buttonLabel(key);
    double value = 0;
    try {
        value = calculate(candidate);
    } catch (const std::invalid_argument&) {
        return {};
    }
    if (value > kMaxAmount) return {std::nullopt, true};
    return {CalculatorValue{candidate, value, formatNumbersInExpression(candidate)}, false};
}

}  // namespace cash_book
