#include "common/input/numpad_editor.h"

#include <QRegularExpression>

#include "common/models/num_config.h"

#include <exception>

QStringList NumpadEditor::keys(const NumpadRules& rules, const NumConfig& config) {
    QStringList out;
    for (int d = 1; d <= 9; ++d) out << QString::number(d);
    out << QStringLiteral("0");
    if (rules.showTripleZero) out << kTripleZero;
    if (rules.decimal) out << config.decimalSeparator;
    if (rules.showDelete) out << kDelete;
    if (rules.showRetype) out << kRetype;
    if (rules.hasAbc) out << kAbc;
    return out;
}

int NumpadEditor::numColumns(const NumpadRules& rules) {
    return std::max(1, sideColumnLayout(rules) ? rules.columnCount - 1 : rules.columnCount);
}

int NumpadEditor::numCount(const NumpadRules& rules, const NumConfig& config) {
    const QStringList all = keys(rules, config);
    if (!sideColumnLayout(rules)) return int(all.size());
    int n = 0;
    for (const QString& k : all) {
        if (k != kDelete && k != kRetype) ++n;
    }
    return n;
}

int NumpadEditor::numRows(const NumpadRules& rules, const NumConfig& config) {
    const int columns = numColumns(rules);
    return (numCount(rules, config) + columns - 1) / columns;
}

QStringList NumpadEditor::visibleKeys(const NumpadRules& rules, const NumConfig& config) {
    QStringList out = keys(rules, config);
    const int empty = numRows(rules, config) * numColumns(rules) - numCount(rules, config);
    if (empty <= 0) return out;
    qsizetype at = out.indexOf(kDelete);
    // Without a delete key the blanks close the last row.
    if (at < 0) at = out.size();
    for (int i = 0; i < empty; ++i) out.insert(at, QString());
    return out;
}

bool NumpadEditor::isReplaceKey(const QString& key) {
    if (key == kTripleZero || key == QLatin1String(".") || key == QLatin1String(",")) return true;
    bool ok = false;
    key.toLongLong(&ok);
    return ok;
}

bool NumpadEditor::showsUnit(const NumpadRules& rules, const NumConfig& config) {
    return rules.currency.value_or(config.displayCurrencyUnit == 1);
}

std::optional<QString> NumpadEditor::apply(const QString& text, const QString& key,
                                           const NumpadRules& rules, const NumConfig& config,
                                           bool retype) {
    if (key.isEmpty()) return std::nullopt;
    try {
        static const QRegularExpression numberRun(QStringLiteral("[0-9\\.,]+"));
        const QString& decimalSep = config.decimalSeparator;
        const QString& thousandsSep = config.thousandsSeparator;
        QString prefix;
        QString number;
        QString suffix = text;
        if (const auto m = numberRun.match(text); m.hasMatch()) {
            prefix = text.left(m.capturedStart());
            number = m.captured();
            suffix = text.mid(m.capturedEnd());
        }
        // A text without digits stays whole on the side where the unit belongs.
        if (number.isEmpty()) {
            if (prefix.isEmpty() && config.isLeft) {
                prefix = suffix;
                suffix.clear();
            } else if (suffix.isEmpty() && !config.isLeft) {
                suffix = prefix;
                prefix.clear();
            }
        }
        if (retype) number.clear();

        const bool full = text.size() >= rules.maxLength;
        if (key == kDelete) {
            if (!number.isEmpty()) number.chop(1);
        } else if (key == kRetype) {
            number.clear();
        } else if (key == QLatin1String(".") || key == QLatin1String(",")) {
            if (full) return std::nullopt;
            if (rules.plainInput) {
                number += decimalSep;
            } else if (rules.decimal && !number.contains(decimalSep)) {
                number += decimalSep;
            }
        } else if (key.size() == 1 && key[0].isDigit()) {
            if (full) return std::nullopt;
            if (!rules.plainInput && number == QLatin1String("0")) {
                number = key;
            } else {
                number += key;
            }
        } else if (key == kTripleZero) {
            if (full) return std::nullopt;
            if (rules.plainInput) {
                number += kTripleZero;
            } else if (!number.isEmpty() && rules.decimal && !number.contains(decimalSep)) {
                number += kTripleZero;
            }
        }

        if (rules.groupThousands && !thousandsSep.isEmpty()) {
            number.remove(thousandsSep);
            qsizetype p = number.indexOf(decimalSep);
            if (p < 0) p = number.size();
            for (p -= 3; p > 0; p -= 3) number.insert(p, thousandsSep);
        }
        if (showsUnit(rules, config) && prefix.isEmpty() && suffix.isEmpty()) {
            (config.isLeft ? prefix : suffix) = config.currencyUnit;
        }
        const QString result = prefix + number + suffix;
        if (result == text) return std::nullopt;
        return result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
