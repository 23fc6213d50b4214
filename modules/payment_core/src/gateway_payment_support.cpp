#include "payment_core/gateway_payment_support.h"

#include "data/payment_gateway/gateway_attempt_ids.h"

#include <cmath>

#include "payment_core/payment_gateway_environment.h"
#include "resources/s.h"

namespace GatewayPaymentSupport {

QString orderCode(const Order& order) {
    const QString code = order.code.value_or(QString());
    return code.isEmpty() ? order.codeLocal.value_or(QString()) : code;
}

QString payOrderDescription(const Order& order) {
    return S::current().payOrder() + QLatin1Char(' ') + orderCode(order);
}

std::int64_t roundedAmount(double amount) {
    return static_cast<std::int64_t>(std::llround(amount));
}

std::optional<Json> walletSettings(const Asset& fund) {
    if (!fund.eWalletInfo || fund.eWalletInfo->isEmpty()) return std::nullopt;
    Json json = Json::parse(fund.eWalletInfo->toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || json.empty()) return std::nullopt;
    return json;
}

int eWalletType(const Asset& fund) {
    return fund.eWalletType ? static_cast<int>(*fund.eWalletType) : -1;
}

QString clockTransactionId(const QDateTime& now) {
    return GatewayAttemptIds::clockId(now);
}

QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

PaymentUseCase gatewayUseCase() {
    return PaymentUseCase([]() -> RestApiClient& { return PaymentGatewayEnvironment::current().api(); });
}

}  // namespace GatewayPaymentSupport
