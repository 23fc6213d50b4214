#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "common/json.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "printing/enum/print_enums.h"
#include "printing/enum/type_print.h"

namespace QCoro {
template <typename T>
class Task;
}

// The outside parts the checkout reaches. Each is an interface so that the payment providers,
// the card terminal and the device link can be bound when they exist, and tests script them.

// How the provider page closed.
struct ProviderPageOutcome {
    enum class Kind { success, cancel, prepaidCards };
    Kind kind = Kind::cancel;
    QString transactionId;
    std::optional<Json> qrData;
    QList<Json> prepaidCards;  // ascending by "card_amount_balance"
};

// The provider page: QR codes, e-wallets and banks take the amount there.
class PaymentProviderPage {
public:
    virtual ~PaymentProviderPage() = default;
    // Returns when the page closes. `recovery` reopens a payment the page itself kept.
    virtual QCoro::Task<ProviderPageOutcome> show(Order order, Asset fund, double amount,
                                                  QString title, bool recovery) = 0;
};

struct CardTerminalOutcome {
    bool success = false;
    QString transactionId;
    QString message;
};

struct CardTerminalStatus {
    bool paid = false;
    QString transactionId;
};

// The card terminal. The identifier it issues for a payment is what a later status check asks by.
class CardTerminal {
public:
    virtual ~CardTerminal() = default;
    // `onIdentifier` runs as soon as the terminal issued the payment's identifier, before the
    // card is read; the checkout keeps it durably there.
    virtual QCoro::Task<CardTerminalOutcome> createPayment(
        Order order, Asset fund, double amount, std::function<void(const QString&)> onIdentifier) = 0;
    virtual QCoro::Task<CardTerminalStatus> checkPayment(QString identifier, Order order,
                                                         Asset fund, double amount) = 0;
};

// A reply of the counter computer over the device link.
struct CashierReply {
    enum class Status { success, fail, notConnected, timeout };
    Status status = Status::timeout;
    std::optional<Order> order;
    std::optional<QString> message;
};

// The handheld's link to the counter computer.
class CashierLink {
public:
    virtual ~CashierLink() = default;
    virtual QCoro::Task<CashierReply> sendMessageToCashier(Json message) = 0;
};

// What one print after payment gave.
struct PaymentPrintOutcome {
    PrintResultType type = PrintResultType::failed;
    QStringList printedItemIds;
    QStringList failedItemIds;
};

// The print queue as the checkout uses it; the application binds it to the shop's queue.
struct PaymentPrintHooks {
    std::function<QCoro::Task<PaymentPrintOutcome>(Order order, TypePrint kind,
                                                   std::optional<Json> qrData, bool fromPayment)>
        print;
    // The prepaid-card tickets of the cards the order carries.
    std::function<QCoro::Task<PaymentPrintOutcome>(Order order)> printTicket;
};
