#pragma once

#include <QString>
#include <QVariant>

namespace QCoro {
template <typename T>
class Task;
}

// The card-terminal adapter that drives a terminal attached to this machine. No vendor adapter
// ships with the till, so this is the till's side of that contract: each method is called with
// {"DATA": the JSON text of the payment fields} and answers what the adapter answered (a text
// for "genPaymentIdentifier", a map for the others). A missing or failed adapter throws; callers
// turn the thrown text into their failure.
class MposTerminalChannel {
public:
    virtual ~MposTerminalChannel() = default;
    // Method names: "genPaymentIdentifier", "payment", "getPaymentStatus",
    // "processUnsignedTransaction".
    virtual QCoro::Task<QVariant> invokeMethod(QString method, QVariantMap arguments) = 0;
};

// Typed calls over a channel (named as the adapter's client is): maps that are no map come back
// empty, an identifier that is no text comes back empty.
class MposPayment {
public:
    explicit MposPayment(MposTerminalChannel& channel) : channel_(channel) {}
    QCoro::Task<QString> createPaymentIdentifierMpos(QVariantMap param);
    QCoro::Task<QVariantMap> createPaymentMpos(QVariantMap param);
    QCoro::Task<QVariantMap> checkPaymentMpos(QVariantMap param);
    QCoro::Task<QVariantMap> processUnsignedTransactionMpos(QVariantMap param);

private:
    MposTerminalChannel& channel_;
};
