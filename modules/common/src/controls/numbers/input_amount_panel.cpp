#include "common/controls/numbers/input_amount_panel.h"

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/feedback/toast_manager.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/fields/suggestable_text_field.h"
#include "common/controls/kit/kit_input_texts.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/toggles/percent_switch.h"
#include "common/input/amount_percent.h"
#include "common/input/text_controller.h"
#include "common/services/log_utils.h"
#include "common/utils/c_input_formatters.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace input_amount_detail {
// Puts the picked reason into the field (when one comes back and the field is still there).
QCoro::Task<void> inputAmountPickNote(PickNote pick, QPointer<TextController> target) {
    if (!pick) co_return;
    const std::optional<QString> text = co_await pick();
    if (text && target) target->setText(*text);
}
}  // namespace input_amount_detail

bool InputAmountPanel::selfValidate(const QString& text, bool isPercent) {
    if (!isPercent) return true;
    if (!AmountPercent::withinPercentLimit(text, isPercent)) {
        ViewUtils::showToastError(KitInputTexts::percentNotGreater100());
        return false;
    }
    // Only the toasts: a loading layer or an overlay dialog open meanwhile stays.
    ToastManager::instance().clear();
    return true;
}

InputAmountPanel::InputAmountPanel(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    CTextFormField::Fields af;
    af.controller = f_.controller;
    af.title = f_.title;
    af.keyboardType = KeyboardType::numberWithDecimal;
    af.inputFormatters = CInputFormatters::number();
    af.inputAction = TextInputAction::next;
    af.selectAllOnTap = true;
    af.validator = [this](const QString& text) -> std::optional<QString> {
        if (f_.validatePercent) selfValidate(text, f_.isPercent);
        return std::nullopt;  // the toast tells; the field shows no error of its own
    };
    af.onFieldSubmitted = [this](const QString&) {
        if (note_) note_->field()->editor()->setFocus(Qt::TabFocusReason);
    };
    amount_ = new CTextFormField(std::move(af));
    row->addWidget(amount_, 1, Qt::AlignBottom);
    if (f_.allowPercent || f_.allowAmount) {
        switch_ = new PercentSwitch({.isPercent = f_.isPercent,
                                     .allowPercent = f_.allowPercent,
                                     .allowAmount = f_.allowAmount,
                                     .onChanged = [this](bool v) {
                                         f_.isPercent = v;
                                         if (f_.onTogglePercent) {
                                             const auto cb = f_.onTogglePercent;
                                             cb(v);
                                         }
                                     }});
        auto* holder = new QWidget;
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 8);
        hl->addWidget(switch_);
        row->addWidget(holder, 0, Qt::AlignBottom);
    }
    column->addLayout(row);
    if (f_.hasNote) {
        QPointer<TextController> target(f_.noteController);
        const PickNote pick = f_.onPickNote;
        note_ = new SuggestableTextField(
            {.controller = f_.noteController,
             .title = f_.noteTitle,
             .inputAction = f_.onNoteSubmitted ? TextInputAction::next : TextInputAction::done,
             .onSuggest =
                 [pick, target] {
                     runGuarded(input_amount_detail::inputAmountPickNote(pick, target),
                                "InputAmountPanel.suggest");
                 },
             .onFieldSubmitted =
                 [this](const QString&) {
                     if (f_.onNoteSubmitted) {
                         const auto cb = f_.onNoteSubmitted;
                         cb();
                     } else if (note_) {
                         Route::releaseFocus(note_->field()->editor());
                     }
                 }});
        column->addWidget(note_);
    }
}

void InputAmountPanel::setIsPercent(bool isPercent) {
    f_.isPercent = isPercent;
    if (switch_) switch_->setIsPercent(isPercent);
}
