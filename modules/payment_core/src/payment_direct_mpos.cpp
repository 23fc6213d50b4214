#include <QCoro/QCoroTask>

#include "common/models/wallet_infos.h"
#include "payment_core/gateway_payment_support.h"
#include "payment_core/mpos_terminal_channel.h"
#include "payment_core/payment_direct.h"
#include "payment_core/payment_gateway_environment.h"
#include "resources/s.h"

using namespace GatewayPaymentSupport;

namespace {

// The channel error the till raises when no terminal adapter is installed.
class MposTerminalMissing : public std::runtime_error {
public:
    explicit MposTerminalMissing(const QString& method)
        : std::runtime_error(("No implementation found for method " + method +
                              " on channel external_sdk_adapter/mpos_payment")
                                 .toStdString()) {}
};

MposPayment mposClient(const QString& method) {
    MposTerminalChannel* channel = PaymentGatewayEnvironment::current().terminalChannel();
    if (!channel) throw MposTerminalMissing(method);
    return MposPayment(*channel);
}

// Absent, null and the text "null" are no message.
QString mposMsg(const QVariantMap& answer) {
    const QVariant value = answer.value(QStringLiteral("msg"));
    const QString text = value.isNull() ? QString() : value.toString();
    return text == QLatin1String("null") ? QString() : text;
}

// true, "true", 1 and "1" read as true; anything else is not given, which callers treat as false.
bool mposFlag(const QVariantMap& answer, const char* key) {
    const QVariant value = answer.value(QLatin1String(key));
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong() == 1;
    case QMetaType::Double:
        return value.toDouble() == 1.0;
    case QMetaType::QString:
        return value.toString() == QLatin1String("true") || value.toString() == QLatin1String("1");
    default:
        return false;
    }
}

bool mposOk(const QVariantMap& answer) { return mposFlag(answer, "isSuccess"); }

}  // namespace

std::optional<QVariantMap> PaymentDirect::mposParam(const Asset& fund, const Order& order, double amount,
                                                    const QString& paymentIdentifier) {
    const std::optional<Json> settings = walletSettings(fund);
    if (!settings) return std::nullopt;
    const MposWalletInfo info = MposWalletInfo::fromJson(*settings);
    Json data = Json::object();
    data["mobileUser"] = info.mobileUser.toStdString();
    data["hotline"] = info.hotline.toStdString();
    data["contactEmail"] = info.contactEmail.toStdString();
    data["orderId"] = order.localId.toStdString();
    data["amount"] = amount;
    data["desc"] = payOrderDescription(order).toStdString();
    data["email"] = info.contactEmail.toStdString();
    data["paymentIdentifier"] = paymentIdentifier.toStdString();
    data["isUnsigned"] = false;
    return QVariantMap{{QStringLiteral("DATA"), QString::fromStdString(data.dump())}};
}

QCoro::Task<PaymentResult> PaymentDirect::createPaymentMpos(
    Asset fund, Order order, double amount, std::function<void(const QString&, double)> onSaveDraft) {
    try {
        const std::optional<QVariantMap> param = mposParam(fund, order, amount, QString());
        if (!param) co_return PaymentResult::failure(S::current().cannotFindWalletInfo());
        MposPayment terminal = mposClient(QStringLiteral("genPaymentIdentifier"));
        const QString identifier = co_await terminal.createPaymentIdentifierMpos(*param);
        if (identifier.isEmpty()) co_return PaymentResult::failure(S::current().createPaymentFailed());
        // Saved before the card is taken: a crash during the payment must still find it.
        if (onSaveDraft) onSaveDraft(identifier, amount);
        const QVariantMap answer = co_await terminal.createPaymentMpos(*param);
        if (!mposOk(answer)) {
            const QString msg = mposMsg(answer);
            co_return PaymentResult::failure(msg.isEmpty() ? S::current().createPaymentFailed() : msg);
        }
        co_return PaymentResult::success({.appTransId = answer.value(QStringLiteral("appTransId")).toString()});
    } catch (const std::exception& e) {
        co_return PaymentResult::failure(errorText(e));
    }
}

QCoro::Task<CheckPaymentResult> PaymentDirect::checkPaymentMpos(Asset fund, Order order, QString paymentIdentifier,
                                                                double amount) {
    try {
        const std::optional<QVariantMap> param = mposParam(fund, order, amount, paymentIdentifier);
        if (!param) co_return CheckPaymentResult::failure(S::current().cannotFindWalletInfo());
        MposPayment terminal = mposClient(QStringLiteral("getPaymentStatus"));
        const QVariantMap answer = co_await terminal.checkPaymentMpos(*param);
        if (!mposOk(answer)) {
            const QString msg = mposMsg(answer);
            co_return CheckPaymentResult::failure(msg.isEmpty() ? S::current().unpaidOrder() : msg);
        }
        if (mposFlag(answer, "isUnsigned")) {
            co_return co_await processUnsignedTransaction(*param);
        }
        co_return CheckPaymentResult::success(answer.value(QStringLiteral("appTransId")).toString());
    } catch (const std::exception& e) {
        co_return CheckPaymentResult::failure(errorText(e));
    }
}

QCoro::Task<CheckPaymentResult> PaymentDirect::processUnsignedTransaction(QVariantMap param) {
    MposPayment terminal = mposClient(QStringLiteral("processUnsignedTransaction"));
    const QVariantMap answer = co_await terminal.processUnsignedTransactionMpos(std::move(param));
    if (!mposOk(answer)) {
        const QString msg = mposMsg(answer);
        co_return CheckPaymentResult::failure(msg.isEmpty() ? S::current().orderNotSigned() : msg);
    }
    co_return CheckPaymentResult::success(answer.value(QStringLiteral("appTransId")).toString());
}
