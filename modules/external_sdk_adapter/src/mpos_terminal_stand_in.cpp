#include "external_sdk_adapter/mpos_terminal_stand_in.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QCoro/QCoroTask>

#include <cmath>
#include <stdexcept>

namespace {

QVariantMap standInFailure(const char* message) {
    return {{QStringLiteral("isSuccess"), false}, {QStringLiteral("msg"), QString::fromUtf8(message)}};
}

QVariantMap standInSuccess(const QString& appTransId) {
    return {{QStringLiteral("isSuccess"), true}, {QStringLiteral("appTransId"), appTransId}};
}

// The payment fields of a call: the JSON text under "DATA". A call without them is a programming
// error of the caller, which the adapter reports as a channel error.
QJsonObject standInFields(const QString& method, const QVariantMap& arguments) {
    const QVariant data = arguments.value(QStringLiteral("DATA"));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(data.toString().toUtf8(), &error);
    if (data.typeId() != QMetaType::QString || error.error != QJsonParseError::NoError || !doc.isObject()) {
        throw std::invalid_argument(("Invalid arguments for " + method + ": DATA must be a JSON object text").toStdString());
    }
    return doc.object();
}

}  // namespace

QCoro::Task<QVariant> MposTerminalStandIn::invokeMethod(QString method, QVariantMap arguments) {
    const QJsonObject fields = standInFields(method, arguments);
    if (method == QLatin1String("genPaymentIdentifier")) co_return issue(fields);
    if (method == QLatin1String("payment")) co_return pay();
    if (method == QLatin1String("getPaymentStatus")) co_return status(fields);
    if (method == QLatin1String("processUnsignedTransaction")) co_return completeUnsigned(fields);
    throw std::runtime_error(
        ("No implementation found for method " + method + " on channel external_sdk_adapter/mpos_payment").toStdString());
}

QVariant MposTerminalStandIn::issue(const QJsonObject& fields) {
    const double amount = fields.value(QStringLiteral("amount")).toDouble(-1);
    const QString orderId = fields.value(QStringLiteral("orderId")).toString();
    // The terminal signs in with the account user; without one, or without an amount, it issues
    // nothing, which the caller reads as a failed creation.
    if (fields.value(QStringLiteral("mobileUser")).toString().isEmpty() || orderId.isEmpty() ||
        !std::isfinite(amount) || amount <= 0) {
        return QVariant();
    }
    Transaction transaction;
    transaction.identifier = QStringLiteral("PID-%1").arg(++issued_);
    transaction.orderId = orderId;
    transaction.amount = amount;
    transactions_.insert(transaction.identifier, transaction);
    pending_ = transaction.identifier;
    return transaction.identifier;
}

QVariant MposTerminalStandIn::pay() {
    if (pending_.isEmpty() || !transactions_.contains(pending_)) return standInFailure(kNoPendingPayment);
    Transaction& transaction = transactions_[pending_];
    pending_.clear();
    const CardOutcome outcome = cardOutcome ? cardOutcome(transaction) : CardOutcome::approved;
    transaction.appTransId = QStringLiteral("TX-") + transaction.identifier;
    switch (outcome) {
    case CardOutcome::approved:
        transaction.status = Status::paid;
        return standInSuccess(transaction.appTransId);
    case CardOutcome::unsigned_:
        // The card was charged but the holder did not sign: the payment reads as taken, and the
        // status check reports it unsigned until it is completed.
        transaction.status = Status::unsigned_;
        return standInSuccess(transaction.appTransId);
    case CardOutcome::declined:
        transaction.status = Status::declined;
        transaction.appTransId.clear();
        return standInFailure(kCardDeclined);
    }
    return standInFailure(kCardDeclined);
}

QVariant MposTerminalStandIn::status(const QJsonObject& fields) const {
    const auto it = transactions_.constFind(fields.value(QStringLiteral("paymentIdentifier")).toString());
    if (it == transactions_.constEnd()) return standInFailure(kUnknownPayment);
    switch (it->status) {
    case Status::paid:
        return standInSuccess(it->appTransId);
    case Status::unsigned_: {
        QVariantMap answer = standInSuccess(it->appTransId);
        answer.insert(QStringLiteral("isUnsigned"), true);
        return answer;
    }
    case Status::issued:
        return QVariantMap{{QStringLiteral("isSuccess"), false}};
    case Status::declined:
        return standInFailure(kCardDeclined);
    }
    return standInFailure(kUnknownPayment);
}

QVariant MposTerminalStandIn::completeUnsigned(const QJsonObject& fields) {
    const auto it = transactions_.find(fields.value(QStringLiteral("paymentIdentifier")).toString());
    if (it == transactions_.end()) return standInFailure(kUnknownPayment);
    if (it->status != Status::unsigned_) return standInFailure(kNotUnsigned);
    it->status = Status::paid;
    return standInSuccess(it->appTransId);
}

std::optional<MposTerminalStandIn::Transaction> MposTerminalStandIn::transaction(const QString& identifier) const {
    const auto it = transactions_.constFind(identifier);
    if (it == transactions_.constEnd()) return std::nullopt;
    return *it;
}
