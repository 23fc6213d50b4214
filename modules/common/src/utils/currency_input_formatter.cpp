#include "common/utils/currency_input_formatter.h"

#include <QRegularExpression>
#include <optional>

#include "common/utils/double_text.h"

namespace {

bool currencyIsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The last "," or "." when that character occurs exactly once in the text.
std::optional<QChar> currencyDetectFractionSeparator(const QString& text) {
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    const qsizetype period = text.lastIndexOf(QLatin1Char('.'));
    const qsizetype last = std::max(comma, period);
    if (last < 0) return std::nullopt;
    const QChar c = text[last];
    if (text.count(c) != 1) return std::nullopt;
    return c;
}

bool currencyStartsWithOrphanPeriod(const QString& text) {
    for (const QChar c : text) {
        if (currencyIsDigit(c) || c == QLatin1Char('-')) return false;
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) return true;
    }
    return false;
}

QString currencyToDoubleString(const QString& text) {
    QString out;
    if (text.startsWith(QLatin1Char('.'))) out += QLatin1Char('0');
    bool periodKept = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('-')) {
            if (i == 0) out += c;
        } else if (c == QLatin1Char('.')) {
            if (!periodKept) {
                out += c;
                periodKept = true;
            }
        } else {
            out += c;
        }
    }
    if (periodKept) {
        qsizetype zeros = 0;
        while (zeros < out.size() && out[zeros] == QLatin1Char('0')) ++zeros;
        out.remove(0, zeros);
        if (out.isEmpty()) return QStringLiteral("0");
        if (out.startsWith(QLatin1Char('.'))) out.prepend(QLatin1Char('0'));
    } else {
        while (out.size() > 1 && out.startsWith(QLatin1Char('0'))) out.remove(0, 1);
    }
    return out;
}

// The characters of `a` left after striking out, for each character of `b`, its first equal one.
QString currencyDifferentChars(const QString& a, const QString& b) {
    QString left = a;
    for (const QChar c : b) {
        const qsizetype at = left.indexOf(c);
        if (at >= 0) left.remove(at, 1);
    }
    return left;
}

bool currencyIsZeroOrEmpty(const QString& numeric) {
    if (numeric.isEmpty()) return true;
    const std::optional<double> v = DoubleText::parseDouble(numeric);
    return v && *v == 0;
}

int currencySubtractClamping(int v) {
    return std::clamp(v - 1, 0, 999999999);
}

}  // namespace

QString thousandSeparatorOf(ThousandSeparator kind) {
    switch (kind) {
        case ThousandSeparator::Comma:
            return QStringLiteral(",");
        case ThousandSeparator::Period:
            return QStringLiteral(".");
        default:
            return QStringLiteral(" ");
    }
}

QString decimalSeparatorOf(ThousandSeparator kind) {
    switch (kind) {
        case ThousandSeparator::Period:
        case ThousandSeparator::SpaceAndCommaMantissa:
            return QStringLiteral(",");
        default:
            return QStringLiteral(".");
    }
}

QString toNumericString(const QString& text, const QString& separator) {
    if (text == QLatin1String("+")) return text;
    QString t;
    if (separator == QLatin1String(".")) {
        t = text;
        t.remove(QLatin1Char(','));
    } else if (separator == QLatin1String(",")) {
        const std::optional<QChar> fraction = currencyDetectFractionSeparator(text);
        const qsizetype fractionAt = fraction ? text.lastIndexOf(*fraction) : -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (i == fractionAt)
                t += QLatin1Char('.');
            else if (text[i] != QLatin1Char('.'))
                t += text[i];
        }
    } else {
        t = text;
    }
    const bool orphan = currencyStartsWithOrphanPeriod(t);
    static const QRegularExpression digitWithPeriod(QStringLiteral("[-0-9]+(\\.[0-9]+)?"));
    QString kept;
    auto it = digitWithPeriod.globalMatch(t);
    while (it.hasNext()) kept += it.next().capturedView(0);
    if (orphan) kept.prepend(QStringLiteral("0."));
    if (!kept.isEmpty()) kept = currencyToDoubleString(kept);
    return kept;
}

QString toCurrencyString(const QString& value, int decimalPlaces, ThousandSeparator kind,
                         ShorteningPolicy shorteningPolicy) {
    QString text = value;
    bool minus = false;
    if (text.startsWith(QLatin1Char('-'))) {
        minus = true;
        qsizetype n = 0;
        while (n < text.size() && (text[n] == QLatin1Char('-') || text[n] == QLatin1Char('+'))) ++n;
        text.remove(0, n);
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    text.remove(blanks);
    const QString decimalSep = decimalPlaces > 0 ? decimalSeparatorOf(kind) : QString();
    const QString groupSep = thousandSeparatorOf(kind);
    QString numeric = toNumericString(text.isEmpty() ? QStringLiteral("0") : text, decimalSep);
    std::optional<QChar> fractionSep;
    if (decimalPlaces > 0) {
        fractionSep = currencyDetectFractionSeparator(numeric);
    } else {
        numeric.remove(groupSep);
    }

    QString whole;
    QString fraction;
    bool inFraction = false;
    for (qsizetype i = 0; i < numeric.size(); ++i) {
        const QChar c = numeric[i];
        if (c == QLatin1Char('-') && i == 0) {
            whole += c;
        } else if (currencyIsDigit(c)) {
            (inFraction ? fraction : whole) += c;
        } else if (fractionSep && c == *fractionSep) {
            inFraction = true;  // later ones fall through to "skipped" below
            fractionSep.reset();
        } else if (decimalPlaces == 0 && c == QLatin1Char('.') && groupSep != QLatin1String(".")) {
            break;  // the fraction is cut off, not rounded
        }
    }

    QString letter;
    if (shorteningPolicy != ShorteningPolicy::NoShortening) {
        const qsizetype digits = whole.size() - (whole.startsWith(QLatin1Char('-')) ? 1 : 0);
        ShorteningPolicy policy = shorteningPolicy;
        if (policy == ShorteningPolicy::Automatic) {
            policy = digits >= 13   ? ShorteningPolicy::RoundToTrillions
                     : digits >= 10 ? ShorteningPolicy::RoundToBillions
                     : digits >= 7  ? ShorteningPolicy::RoundToMillions
                     : digits >= 4  ? ShorteningPolicy::RoundToThousands
                                    : ShorteningPolicy::NoShortening;
        }
        int drop = 0;
        switch (policy) {
            case ShorteningPolicy::RoundToThousands:
                drop = 3, letter = QStringLiteral("K");
                break;
            case ShorteningPolicy::RoundToMillions:
                drop = 6, letter = QStringLiteral("M");
                break;
            case ShorteningPolicy::RoundToBillions:
                drop = 9, letter = QStringLiteral("B");
                break;
            case ShorteningPolicy::RoundToTrillions:
                drop = 12, letter = QStringLiteral("T");
                break;
            default:
                break;
        }
        whole.chop(std::min<qsizetype>(drop, whole.size()));
    }

    const bool wholeNegative = whole.startsWith(QLatin1Char('-'));
    const QString digits = wholeNegative ? whole.mid(1) : whole;
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += groupSep;
        grouped += digits[i];
    }
    if (wholeNegative) grouped.prepend(QLatin1Char('-'));
    if (grouped.isEmpty() || grouped == QLatin1String("-")) grouped += QLatin1Char('0');

    QString out = grouped;
    if (!letter.isEmpty()) {
        out += letter;
    } else if (decimalPlaces > 0) {
        QString f = fraction.left(decimalPlaces);
        f += QString(decimalPlaces - f.size(), QLatin1Char('0'));
        out += decimalSep + f;
    }
    if (minus) out.prepend(QLatin1Char('-'));
    return out;
}

TextEditingValue CurrencyInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                          const TextEditingValue& newValue) const {
    const QString& oldText = oldValue.text;
    const QString& newText = newValue.text;
    const QString decimalSep = decimalSeparatorOf(kind_);
    int oldCaret = oldValue.selectionEnd();
    int newCaret = newValue.selectionEnd();
    const auto keepOld = [&](int caret) {
        return TextEditingValue::collapsed(oldText, std::clamp(caret, 0, int(oldText.size())));
    };

    const QString newNumeric = toNumericString(newText, decimalSep);
    if (oldValue == newValue) return newValue;

    QString working = newText;
    if (newText.size() < oldText.size()) {
        const QString removed = currencyDifferentChars(oldText, newText);
        if (kind_ == ThousandSeparator::Space &&
            (decimalPlaces_ > 0 || oldCaret != oldText.size()) && removed == QLatin1String(" ") &&
            newCaret > 0) {
            // Backspace over a blank takes the digit before it too.
            oldCaret = currencySubtractClamping(oldCaret);
            newCaret = currencySubtractClamping(newCaret);
            if (newCaret < working.size()) working.remove(newCaret, 1);
        }
        if (oldText.size() - newText.size() == 1 && removed == decimalSep) {
            return keepOld(std::min(int(oldText.size()), oldCaret - 1));
        }
    } else {
        static const QRegularExpression blanks(QStringLiteral("[\\s]+"));
        static const QRegularExpression illegal(QStringLiteral("[^0-9\\-,.]+"));
        QString compact = newText;
        compact.remove(blanks);
        if (illegal.match(compact).hasMatch()) return oldValue;
    }

    int afterDecimal = 0;
    if (decimalPlaces_ > 0) {
        const qsizetype i =
            std::max(oldText.lastIndexOf(QLatin1Char(',')), oldText.lastIndexOf(QLatin1Char('.')));
        if (i >= 0 && i < oldCaret) afterDecimal = oldCaret - int(i);
    }

    const QString formatted = toCurrencyString(working, decimalPlaces_, kind_);

    if (working.size() > oldText.size() &&
        (working.contains(QLatin1String(",.")) || working.contains(QLatin1String(".,")) ||
         currencyDifferentChars(working, oldText).contains(decimalSep))) {
        // Typing the decimal separator moves the caret over the existing one.
        return keepOld(std::min(int(oldText.size()), oldCaret + 1));
    }

    int caret;
    if (afterDecimal < 1) {
        if (currencyIsZeroOrEmpty(newNumeric)) {
            return TextEditingValue::collapsed(formatted, std::min(1, int(formatted.size())));
        }
        const int growth =
            int(formatted.size()) - int(toCurrencyString(oldText, decimalPlaces_, kind_).size());
        caret = std::max(1, oldCaret + growth);
    } else {
        const bool switchToLeft =
            working.size() < oldText.size() && newCaret < working.size() - 1 &&
            (!currencyIsDigit(working[newCaret]) || working[newCaret] == QLatin1Char('0'));
        caret = switchToLeft ? newCaret : std::min(newCaret, int(formatted.size()));
    }
    return TextEditingValue::collapsed(formatted, std::clamp(caret, 0, int(formatted.size())));
}
