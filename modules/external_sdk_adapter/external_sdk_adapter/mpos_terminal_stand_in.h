#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include "payment_core/mpos_terminal_channel.h"

// A card terminal that lives in the till: it answers "genPaymentIdentifier", "payment",
// "getPaymentStatus" and "processUnsignedTransaction" as the provider's adapter does, with the
// card's outcome decided by `cardOutcome`. Used where the provider's native adapter is absent
// (demonstrations, training tills, tests of the checkout).
//
// Like the adapter, "payment" carries no identifier: it settles the identifier issued by the
// last "genPaymentIdentifier". A payment's account fields (terminal user, contact) are read only
// to check that they are present; they are neither kept nor written anywhere.
class MposTerminalStandIn : public MposTerminalChannel {
public:
    enum class CardOutcome { approved, declined, unsigned_ };
    enum class Status { issued, paid, declined, unsigned_ };

    struct Transaction {
        QString identifier;
        QString orderId;
        double amount = 0;
        Status status = Status::issued;
        QString appTransId;
    };

    QCoro::Task<QVariant> invokeMethod(QString method, QVariantMap arguments) override;

    // What the next card presented does; approved unless set.
    std::function<CardOutcome(const Transaction&)> cardOutcome;

    std::optional<Transaction> transaction(const QString& identifier) const;

    // Texts of the terminal's own refusals.
    static constexpr const char* kNoPaymentData = "Thiếu dữ liệu thanh toán";
    static constexpr const char* kNoPendingPayment = "Không có giao dịch chờ thanh toán";
    static constexpr const char* kUnknownPayment = "Không tìm thấy giao dịch";
    static constexpr const char* kCardDeclined = "Thẻ bị từ chối";
    static constexpr const char* kNotUnsigned = "Giao dịch không chờ chữ ký";

private:
    QVariant issue(const QJsonObject& fields);
    QVariant pay();
    QVariant status(const QJsonObject& fields) const;
    QVariant completeUnsigned(const QJsonObject& fields);

    QHash<QString, Transaction> transactions_;
    QString pending_;
    int issued_ = 0;
};
