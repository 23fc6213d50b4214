#include "common/controls/numbers/input_amount_dialog.h"

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/feedback/toast_manager.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/navigation/navigator.h"
#include "common/input/amount_percent.h"
#include "common/input/text_controller.h"
#include "common/utils/double_text.h"
#include "common/utils/number_format_utils.h"
#include "dialogs/dialog_routes.h"

#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

InputAmountDialog::InputAmountDialog(Fields fields, QWidget* parent)
    : QWidget(parent),
      f_(std::move(fields)),
      amount_(new TextController(NumberFormatUtils::formatInput(f_.value), this)),
      note_(new TextController(f_.hasNote ? f_.note.value_or(QString()) : QString(), this)),
      isPercent_(f_.isPercent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    panel_ = new InputAmountPanel({.title = f_.label,
                                   .controller = amount_,
                                   .validatePercent = true,
                                   .allowPercent = f_.allowPercent,
                                   .allowAmount = f_.allowAmount,
                                   .isPercent = isPercent_,
                                   .onTogglePercent = [this](bool v) { togglePercent(v); },
                                   .hasNote = f_.hasNote,
                                   .noteTitle = f_.noteTitle,
                                   .noteController = f_.hasNote ? note_ : nullptr,
                                   .onPickNote = f_.onPickNote});
    column->addWidget(panel_);
    // The amount takes the focus when the dialog opens.
    QPointer<InputAmountDialog> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->panel_->amountField()->editor()) {
            self->panel_->amountField()->editor()->setFocus(Qt::OtherFocusReason);
        }
    });
}

InputAmountDialog::~InputAmountDialog() = default;

void InputAmountDialog::togglePercent(bool isPercent) {
    isPercent_ = isPercent;
    panel_->setIsPercent(isPercent);
    const double n = AmountPercent::readAmount(amount_->text());
    const double converted = AmountPercent::convert(n, isPercent, f_.baseAmount);
    panel_->amountField()->setText(NumberFormatUtils::formatInput(converted));
}

void InputAmountDialog::confirm() {
    if (!InputAmountPanel::selfValidate(amount_->text(), isPercent_)) return;
    const double n = AmountPercent::readAmount(amount_->text());
    if (f_.validator) {
        if (const auto error = f_.validator(n, isPercent_)) {
            ViewUtils::showToastError(*error);
            return;
        }
    }
    ToastManager::instance().clear();  // the toasts only, not a loading layer
    KitActivity::track(ActivityType::submitted, QStringLiteral("NumberInputDialog"),
                       DoubleText::shortest(n));
    if (f_.onConfirm) {
        const auto cb = f_.onConfirm;
        cb(n, isPercent_, f_.hasNote ? std::optional<QString>(note_->text()) : std::nullopt);
    }
    closeRouteOf(this, n);
}

void InputAmountDialog::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Route::releaseFocus(this);
}

CDialog* InputAmountDialog::makeDialog(Fields fields) {
    auto* body = new InputAmountDialog(std::move(fields));
    QPointer<InputAmountDialog> ref(body);
    CDialog::Fields d;
    d.title = body->f_.title;
    d.centerTitle = true;
    d.showCloseButton = false;
    d.content = body;
    d.actions = {CButton::cancel(), CButton::confirm([ref] {
                     if (ref) ref->confirm();
                 })};
    return new CDialog(d);
}

Route* InputAmountDialog::open(QWidget* context, Fields fields) {
    return openDialogRoute(context, makeDialog(std::move(fields)), true);
}
