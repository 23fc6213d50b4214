#include "common/controls/fields/line_edit_formatter.h"

#include <QLineEdit>

LineEditFormatter::LineEditFormatter(QLineEdit* edit, TextInputFormatterList formatters)
    : QValidator(edit), edit_(edit), formatters_(std::move(formatters)) {
    // The value before an edit is the last one the field reported; the field validates an edit
    // before it reports it, so `last_` is still the previous value when validate runs.
    connect(edit, &QLineEdit::textChanged, this, &LineEditFormatter::remember);
    connect(edit, &QLineEdit::cursorPositionChanged, this, &LineEditFormatter::remember);
    connect(edit, &QLineEdit::selectionChanged, this, &LineEditFormatter::remember);
    remember();
}

LineEditFormatter* LineEditFormatter::install(QLineEdit* edit, TextInputFormatterList formatters) {
    if (LineEditFormatter* existing = of(edit)) {
        existing->setFormatters(std::move(formatters));
        return existing;
    }
    auto* formatter = new LineEditFormatter(edit, std::move(formatters));
    edit->setValidator(formatter);
    return formatter;
}

LineEditFormatter* LineEditFormatter::of(QLineEdit* edit) {
    return qobject_cast<LineEditFormatter*>(const_cast<QValidator*>(edit->validator()));
}

void LineEditFormatter::setTextRaw(const QString& text) {
    raw_ = true;
    edit_->setText(text);
    raw_ = false;
    remember();
}

TextEditingValue LineEditFormatter::value() const {
    TextEditingValue v;
    v.text = edit_->text();
    const int cursor = edit_->cursorPosition();
    if (edit_->hasSelectedText()) {
        const int start = edit_->selectionStart();
        const int end = edit_->selectionEnd();
        v.selectionExtent = cursor;
        v.selectionBase = cursor == start ? end : start;
    } else {
        v.selectionBase = v.selectionExtent = cursor;
    }
    return v;
}

void LineEditFormatter::remember() {
    last_ = value();
}

QValidator::State LineEditFormatter::validate(QString& input, int& pos) const {
    if (raw_ || input == last_.text) return Acceptable;
    // The field validates our own answer once more when it applies it: take it as it is, so
    // the formatters run once per edit.
    if (hasOutput_ && input == lastOutput_) {
        hasOutput_ = false;
        return Acceptable;
    }
    const TextEditingValue edited = TextEditingValue::collapsed(input, pos);
    const TextEditingValue shown = applyFormatters(formatters_, last_, edited);
    if (shown.text != input) {
        lastOutput_ = shown.text;
        hasOutput_ = true;
    }
    input = shown.text;
    pos = std::clamp(shown.selectionEnd() < 0 ? int(input.size()) : shown.selectionEnd(), 0,
                     int(input.size()));
    return Acceptable;
}
