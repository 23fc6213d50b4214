#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "data/customer/prepaid_cards.h"

namespace QCoro {
template <typename T>
class Task;
}

// What a card lookup found among a customer's cards: one money card, a choice for the cashier
// among several, or the message that explains why there is none.
struct PrepaidCardLookupResult {
    std::optional<PrepaidCard> card;
    QList<PrepaidCard> choices;  // several money cards of a personal wallet: the cashier picks
    QString message;             // set when nothing can be used

    bool needsChoice() const { return !card && !choices.isEmpty(); }
};

// The money card a scanned code stands for in a wallet reply.
class PrepaidCardLookup {
public:
    // Why a lookup runs. A top-up credits the shared wallet of a department, so the master card's
    // balance is shown under the scanned card's identity; a refund pays out one card and must act
    // on the scanned card itself (its own id, card code and balance), never on the master's
    // money under a member's name.
    enum class Purpose { topUp, refund };

    static PrepaidCardLookupResult choose(const std::optional<CustomerPrepaidCards>& reply, const QString& code,
                                          Purpose purpose);

    // The card a page ends up with, and what the wallet reply said about its owner.
    struct Found {
        PrepaidCard card;
        QString customerUsername;
        std::optional<std::int64_t> departmentId;
    };
    using Fetch = std::function<QCoro::Task<std::optional<CustomerPrepaidCards>>(QString code, QString userName)>;
    using Pick = std::function<QCoro::Task<std::optional<PrepaidCard>>(QList<PrepaidCard> cards)>;
    // The whole lookup of a page: refused without a code or a user name (the server would answer
    // with whatever wallet it picks), asked, chosen, the cashier asked to pick among several;
    // every refusal is shown through `toast`. None when no card was taken.
    static QCoro::Task<std::optional<Found>> find(Fetch fetch, Pick pick, QString code, QString userName,
                                                 Purpose purpose, std::function<void(const QString&)> toast);
};
