#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "domain/payment_use_case.h"

// Pieces that the gateway providers share.
namespace GatewayPaymentSupport {

// The order's code as the customer sees it: its server code, else its local code.
QString orderCode(const Order& order);
// "Thanh toán đơn hàng" + " " + the order's code.
QString payOrderDescription(const Order& order);
// The amount in whole đồng, halves away from zero (10000.5 -> 10001).
std::int64_t roundedAmount(double amount);
// The fund's settings as a JSON object; none when absent, unreadable, no object or empty.
std::optional<Json> walletSettings(const Asset& fund);
// The fund's e-wallet type, -1 when it has none.
int eWalletType(const Asset& fund);
// A transaction id from the clock: the milliseconds since the epoch (never the same twice in
// this process) followed by four random digits for other tills.
QString clockTransactionId(const QDateTime& now);
// The text of an exception, for failure results.
QString errorText(const std::exception& error);
// The gateway calls over the current environment's client.
PaymentUseCase gatewayUseCase();

}  // namespace GatewayPaymentSupport
