#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <memory>

// A text field's value: its text, its selection (base and extent; equal when collapsed) and the
// composing range of an input method (-1 when none).
struct TextEditingValue {
    QString text;
    int selectionBase = -1;
    int selectionExtent = -1;
    int composingStart = -1;
    int composingEnd = -1;

    static TextEditingValue collapsed(QString text, int caret) {
        return TextEditingValue{std::move(text), caret, caret, -1, -1};
    }
    // The larger end of the selection.
    int selectionEnd() const { return std::max(selectionBase, selectionExtent); }
    bool operator==(const TextEditingValue&) const = default;
};

// The value with another text, its selection kept inside the new text (at its end when it
// would lie beyond it) and its composing range dropped when it no longer fits.
inline TextEditingValue withTextKeepingSelection(const TextEditingValue& value, QString text) {
    TextEditingValue out = value;
    const int size = int(text.size());
    out.text = std::move(text);
    out.selectionBase = std::min(out.selectionBase, size);
    out.selectionExtent = std::min(out.selectionExtent, size);
    if (out.composingEnd > size) out.composingStart = out.composingEnd = -1;
    return out;
}

// Turns the field's previous value and the value the user's edit produced into the value to
// show. Formatters are pure: the QLineEdit hook of the controls applies them.
class TextInputFormatter {
public:
    virtual ~TextInputFormatter() = default;
    virtual TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                              const TextEditingValue& newValue) const = 0;
};

using TextInputFormatterList = QList<std::shared_ptr<const TextInputFormatter>>;

// Each formatter in turn, each seeing the previous value and the last one's result.
inline TextEditingValue applyFormatters(const TextInputFormatterList& formatters,
                                        const TextEditingValue& oldValue,
                                        const TextEditingValue& newValue) {
    TextEditingValue value = newValue;
    for (const auto& formatter : formatters) value = formatter->formatEditUpdate(oldValue, value);
    return value;
}
