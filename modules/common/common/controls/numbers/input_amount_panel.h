#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CTextFormField;
class PercentSwitch;
class SuggestableTextField;
class TextController;
namespace QCoro {
template <typename T>
class Task;
}

using PickNote = std::function<QCoro::Task<std::optional<QString>>()>;

// The settings of the amount panel, in the order of its table.
struct InputAmountPanelFields {
    std::optional<QString> title;
    TextController* controller = nullptr;  // the amount text (the caller's)
    bool validatePercent = false;          // test every edit against the 100 % limit
    bool allowPercent = false;
    bool allowAmount = false;
    bool isPercent = false;
    std::function<void(bool isPercent)> onTogglePercent;
    bool hasNote = false;
    std::optional<QString> noteTitle;
    TextController* noteController = nullptr;  // the reason text (the caller's)
    PickNote onPickNote;
    std::function<void()> onNoteSubmitted;
};

// The amount field with the percent switch beside it (when either mode is allowed) and the
// reason field with its suggestions below (hasNote). In percent mode with validatePercent an
// amount above 100 raises the error toast while typing; the field itself never shows an error.
class InputAmountPanel : public QWidget {
    Q_OBJECT

public:
    using Fields = InputAmountPanelFields;
    explicit InputAmountPanel(Fields fields, QWidget* parent = nullptr);

    // True when not in percent mode; else false with the error toast above 100 (unreadable
    // counts as 0), and true, closing the toasts, otherwise. Exactly 100 passes.
    static bool selfValidate(const QString& text, bool isPercent);

    void setIsPercent(bool isPercent);
    bool isPercent() const { return f_.isPercent; }
    CTextFormField* amountField() const { return amount_; }
    PercentSwitch* percentSwitch() const { return switch_; }
    SuggestableTextField* noteField() const { return note_; }

private:
    Fields f_;
    CTextFormField* amount_ = nullptr;
    PercentSwitch* switch_ = nullptr;
    SuggestableTextField* note_ = nullptr;
};
