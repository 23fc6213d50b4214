#pragma once

#include <QValidator>

#include "common/utils/text_input_formatter.h"

class QLineEdit;

// Applies input formatters to a QLineEdit: every edit (typing, deleting, pasting, dropping,
// undoing) is handed to the formatters as the field's previous value and the edited value, and
// the field shows their answer with their caret. It works as the field's validator, so the
// field's textEdited and textChanged signals carry the formatted text only, once.
//
// Text set with QLineEdit::setText passes through the formatters like a paste; setTextRaw sets
// a value the caller has already formatted (NumberFormatUtils::formatInput) as it is.
class LineEditFormatter : public QValidator {
    Q_OBJECT
public:
    // Installs the formatters on the field (replacing its validator); owned by the field.
    static LineEditFormatter* install(QLineEdit* edit, TextInputFormatterList formatters);
    static LineEditFormatter* of(QLineEdit* edit);

    void setFormatters(TextInputFormatterList formatters) { formatters_ = std::move(formatters); }
    const TextInputFormatterList& formatters() const { return formatters_; }

    void setTextRaw(const QString& text);
    // The field's value as the formatters see it.
    TextEditingValue value() const;

    State validate(QString& input, int& pos) const override;

private:
    LineEditFormatter(QLineEdit* edit, TextInputFormatterList formatters);
    void remember();

    QLineEdit* edit_;
    TextInputFormatterList formatters_;
    mutable TextEditingValue last_;
    mutable QString lastOutput_;
    mutable bool hasOutput_ = false;
    bool raw_ = false;
};
