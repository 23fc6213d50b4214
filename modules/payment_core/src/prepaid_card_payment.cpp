#include "payment_core/prepaid_card_payment.h"

#include <QCoro/QCoroTask>

#include "resources/s.h"

QString PrepaidCardPayment::getName() const {
    return S::current().payPrepaidCard();
}

QCoro::Task<PaymentResult> PrepaidCardPayment::processPayment(PaymentParam) {
    co_return PaymentResult::failure(QStringLiteral("Not implemented"));
}

QCoro::Task<QuickPayResult> PrepaidCardPayment::processQuickPay(PaymentParam) {
    co_return QuickPayResult::failure(QStringLiteral("Not implemented"));
}

QCoro::Task<CheckPaymentResult> PrepaidCardPayment::checkPaymentStatus(PaymentParam) {
    co_return CheckPaymentResult::failure(QStringLiteral("Not implemented"));
}

std::optional<PaymentView> PrepaidCardPayment::build(const QString& content, const QString&,
                                                     double amount) const {
    PaymentView view;
    view.kind = PaymentView::Kind::prepaidCards;
    view.amount = amount;
    view.content = content;
    return view;
}
