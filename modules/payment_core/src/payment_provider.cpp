#include "payment_core/payment_provider.h"

#include <QCoro/QCoroTask>

QCoro::Task<QuickPayResult> PaymentProvider::processQuickPay(PaymentParam) {
    co_return QuickPayResult::failure(QStringLiteral("Not support quick pay"));
}

QCoro::Task<void> PaymentProvider::cancelPayment(PaymentParam) {
    co_return;
}
