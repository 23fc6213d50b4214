#pragma once

#include <QString>
#include <QWidget>

#include <optional>

// When a field runs its validator by itself (a form's validate() always runs it).
enum class AutovalidateMode { disabled, always, onUserInteraction };

// A field that a form validates: it runs its validator, shows the error it gives and keeps it
// until the next validation.
class CFormFieldBase : public QWidget {
    Q_OBJECT

public:
    explicit CFormFieldBase(QWidget* parent = nullptr);

    // Runs the validator now and shows its answer; true when there is no error.
    bool validate();
    std::optional<QString> errorText() const { return error_; }
    bool hasError() const { return error_.has_value(); }
    // Drops the shown error without validating.
    void clearError();

protected:
    // The validator's answer for the current value; nothing when valid (or without validator).
    virtual std::optional<QString> runValidator() const = 0;
    // The error changed: redraw, relayout.
    virtual void errorChanged() {}

private:
    std::optional<QString> error_;
};

// The form around a group of fields: validate() validates every field inside it and shows the
// errors. A field finds no form of its own; the form finds its fields among its descendants.
class CForm : public QWidget {
    Q_OBJECT

public:
    // `child` (optional) becomes the form's only content.
    explicit CForm(QWidget* child = nullptr, QWidget* parent = nullptr);

    // The form holding `widget`, else nullptr.
    static CForm* of(const QWidget* widget);

    // Validates every field (all of them, so each shows its error); true when all are valid.
    bool validate();
    // Drops every shown error.
    void clearErrors();
};
