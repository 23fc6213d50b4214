#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct NumConfig;

// What shapes a keypad's keys and its editing (the keypad widget adds spacing, shadows and
// callbacks).
struct NumpadRules {
    int columnCount = 6;
    std::optional<bool> currency;  // unset: as the shop shows its currency unit
    bool decimal = true;
    bool showTripleZero = false;
    bool showRetype = false;
    bool hasExtra = false;
    bool groupThousands = true;
    bool plainInput = false;  // keys appended as typed (PIN and code entry)
    int maxLength = 256;
    bool hasAbc = false;
    bool showDelete = true;
};

// The keypad's editing rule, as a cash register keypad edits its number: the text is split into
// a prefix, the first run of digits and separators (the number) and a suffix; the key edits the
// number; the number is regrouped and the currency unit kept on the shop's side.
class NumpadEditor {
public:
    static inline const QString kDelete = QStringLiteral("DEL");
    static inline const QString kRetype = QStringLiteral("RETYPE");
    static inline const QString kAbc = QStringLiteral("ABC");
    static inline const QString kTripleZero = QStringLiteral("000");

    // "1"…"9", "0", then "000", the decimal separator, "DEL", "RETYPE", "ABC" as configured.
    static QStringList keys(const NumpadRules& rules, const NumConfig& config);
    // Keys of the grid with blank keys ("") before "DEL" filling the grid's last row.
    static QStringList visibleKeys(const NumpadRules& rules, const NumConfig& config);
    static bool sideColumnLayout(const NumpadRules& rules) {
        return rules.showRetype || rules.hasExtra;
    }
    static int numColumns(const NumpadRules& rules);
    static int numCount(const NumpadRules& rules, const NumConfig& config);
    static int numRows(const NumpadRules& rules, const NumConfig& config);

    // Keys that replace the number when a retype is armed: digits, "000", "." and ",".
    static bool isReplaceKey(const QString& key);
    // Whether the shop's unit is written into the text.
    static bool showsUnit(const NumpadRules& rules, const NumConfig& config);

    // The text after `key`, or nothing when the key leaves it as it was or is refused (too long).
    // With `retype` the number is emptied before the key applies. "ABC" never changes the text.
    static std::optional<QString> apply(const QString& text, const QString& key,
                                        const NumpadRules& rules, const NumConfig& config,
                                        bool retype = false);
};
