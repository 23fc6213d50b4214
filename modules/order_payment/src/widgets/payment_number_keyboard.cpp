#include "order_payment/widgets/payment_number_keyboard.h"

#include <QPointer>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/dialogs/c_modal_bottom_sheet.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/numbers/numpad.h"
#include "common/controls/text/c_text.h"
#include "common/input/observable_flag.h"
#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"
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
    if (form == SheetForm::delivery) {
        ViewUtils::showNumpadKeyboard(context, std::move(onDone), amount);
        return;
    }
    Navigator* navigator = context ? Navigator::maybeOf(context) : nullptr;
    if (!navigator) return;
    // The sheet owns its field and its replace switch, which starts on: the cashier usually
    // types the amount handed over rather than editing the prefilled one.
    auto* sheetBody = new QWidget;
    auto* field = new TextController(NumberFormatUtils::format(amount), sheetBody);
    auto* retype = new ObservableFlag(true, sheetBody);
    auto* column = new QVBoxLayout(sheetBody);
    column->setContentsMargins(0, 0, 0, 0);
    auto* shown = CText::headline(field->text(), {.fontWeight = 700});
    connect(field, &TextController::textChanged, shown, &CText::setText);
    column->addWidget(shown);
    column->addWidget(new CDivider());
    column->addWidget(Numpad::money(field, 2, {.retypeOnNextInput = retype}));
    auto route = std::make_shared<QPointer<Route>>();
    QPointer<TextController> typed(field);
    auto* done = CButton::done([route, typed, onDone] {
        const double value = typed ? NumberFormatUtils::parseDouble(typed->text()).value_or(0) : 0;
        if (onDone) onDone(value);
        if (*route && (*route)->navigator()) (*route)->navigator()->removeRoute(*route);
    });
    auto* sheet = new CModalBottomSheet(
        {.child = sheetBody, .showClose = false, .leftButton = CButton::cancel(), .rightButton = done});
    BottomSheetRouteOptions options;
    options.isScrollControlled = true;
    *route = navigator->openBottomSheet(sheet, options);
}
