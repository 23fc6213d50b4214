#include "order_payment/widgets/payment_number_keyboard.h"

#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/numbers/numpad.h"
#include "order_payment/bloc/order_payment_bloc.h"

PaymentNumberKeyboard::PaymentNumberKeyboard(OrderPaymentBloc* bloc, TextController* amount,
                                             std::function<void(bool)> onPay, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pay_ = CButton::pay([onPay] {
        if (onPay) onPay(false);
    });
    numpad_ = Numpad::money(amount, 2.4,
                            {.enabled = false,
                             .extra = pay_,
                             .retypeOnNextInput = bloc->retypeOnNextInputFlag()});
    layout->addWidget(numpad_);
    bloc->listen(this, [this](const OrderPaymentState&) { refresh(); });
    connect(bloc, &BlocBase::processingChanged, this, [this](bool) { refresh(); });
    refresh();
}

void PaymentNumberKeyboard::refresh() {
    enabled_ = bloc_->state().canPay() && !bloc_->isProcessing();
    numpad_->setEnabledPad(enabled_);
    pay_->setEnabled(enabled_);
}

void PaymentNumberKeyboard::showAsModal(QWidget* context, std::function<void(double)> onDone,
                                        double amount, SheetForm form) {
    ViewUtils::showNumpadKeyboard(context, std::move(onDone), amount,
                                  form == SheetForm::checkout);
}
