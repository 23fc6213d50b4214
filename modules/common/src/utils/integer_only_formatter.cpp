#include "common/utils/integer_only_formatter.h"

#include "common/models/num_config.h"

namespace {

bool integerOnlyIsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString integerOnlyDigits(QStringView text) {
    QString out;
    for (const QChar c : text) {
        if (integerOnlyIsDigit(c)) out += c;
    }
    return out;
}

qsizetype integerOnlyCommonPrefix(const QString& a, const QString& b) {
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    return n;
}

qsizetype integerOnlyCommonSuffix(const QString& a, const QString& b, qsizetype prefix) {
    const qsizetype limit = std::min(a.size(), b.size()) - prefix;
    qsizetype n = 0;
    while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
    return n;
}

int integerOnlyDigitsBefore(const QString& text, int caret) {
    if (caret < 1) return 0;
    int n = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(caret, text.size()); ++i) {
        if (integerOnlyIsDigit(text[i])) ++n;
    }
    return n;
}

// Groups the digits and puts the caret right after the n-th digit.
TextEditingValue integerOnlyGrouped(const QString& digits, int n, const QString& separator) {
    QString text;
    int caret = n == 0 ? 0 : -1;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
        text += digits[i];
        if (i + 1 == n) caret = int(text.size());
    }
    if (caret < 0) caret = int(text.size());
    return TextEditingValue::collapsed(text, caret);
}

QString integerOnlyStripZeros(const QString& digits) {
    qsizetype i = 0;
    while (i < digits.size() && digits[i] == QLatin1Char('0')) ++i;
    const QString out = digits.mid(i);
    return out.isEmpty() ? QStringLiteral("0") : out;
}

}  // namespace

TextEditingValue IntegerOnlyFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                        const TextEditingValue& newValue) const {
    const QString separator = NumConfig::current().thousandsSeparator;
    const QString& oldText = oldValue.text;
    int caret = newValue.selectionBase;
    if (newValue.text.isEmpty()) return TextEditingValue::collapsed(QStringLiteral("0"), 1);

    QString working = newValue.text;
    if (newValue.text.size() < oldText.size() && !separator.isEmpty() && !oldText.isEmpty()) {
        const int oldBase = std::clamp(oldValue.selectionBase, 1, int(oldText.size()));
        if (QStringView(oldText).mid(oldBase - 1, 1) == separator) {
            int i = oldBase - 1;
            while (i >= 0 && QStringView(oldText).mid(i, 1) == separator) --i;
            if (i >= 0 && integerOnlyIsDigit(oldText[i])) {
                // Backspace right after a separator removes it and the digit before it.
                working = oldText.left(i) + oldText.mid(oldBase);
                caret = i;
            }
        }
    }

    const QString digits = integerOnlyDigits(working);
    if (digits.isEmpty()) return TextEditingValue::collapsed(QStringLiteral("0"), 1);

    const qsizetype p = integerOnlyCommonPrefix(oldText, working);
    const qsizetype q = integerOnlyCommonSuffix(oldText, working, p);
    const QString inserted =
        integerOnlyDigits(QStringView(working).mid(p, std::max(working.size() - q, p) - p));
    const QString removed = oldText.mid(p, std::max(oldText.size() - q, p) - p);
    const int k = integerOnlyDigitsBefore(working, caret);

    QString result;
    int caretDigits;
    const auto asUsual = [&] {
        result = integerOnlyStripZeros(digits);
        caretDigits = std::min(int(result.size()), k);
    };
    if (oldText != QLatin1String("0")) {
        asUsual();
    } else if (inserted.isEmpty() || integerOnlyStripZeros(inserted) == QLatin1String("0")) {
        return TextEditingValue::collapsed(QStringLiteral("0"), 1);
    } else if (working.endsWith(oldText) && working.size() > oldText.size()) {
        // Typing in front of the zero keeps it behind the new digits.
        const QString typed = integerOnlyStripZeros(inserted);
        result = typed + QLatin1Char('0');
        caretDigits = int(typed.size());
    } else if (!removed.contains(QLatin1Char('0')) && working != inserted) {
        asUsual();
    } else {
        // Typing over a selected zero replaces it.
        result = integerOnlyStripZeros(inserted);
        caretDigits = int(result.size());
    }
    return integerOnlyGrouped(result, std::min(caretDigits, int(result.size())), separator);
}
