#include "prepaid_card/prepaid_card_lookup.h"

#include <QCoro/QCoroTask>

#include "resources/s.h"

namespace {

std::optional<PrepaidCard> lookupScannedCard(const QList<PrepaidCard>& cards, const QString& code) {
    if (code.isEmpty()) return std::nullopt;
    for (const PrepaidCard& card : cards) {
        if (card.scanCardId.compare(code, Qt::CaseInsensitive) == 0) return card;
    }
    return std::nullopt;
}

}  // namespace

PrepaidCardLookupResult PrepaidCardLookup::choose(const std::optional<CustomerPrepaidCards>& reply,
                                                  const QString& code, Purpose purpose) {
    PrepaidCardLookupResult result;
    if (!reply || reply->prepaidCards.isEmpty()) {
        result.message = S::current().noCardInfo();
        return result;
    }
    QList<PrepaidCard> money;
    for (const PrepaidCard& card : reply->prepaidCards) {
        if (card.cardType == CardType::topup) money.push_back(card);
    }
    if (money.isEmpty()) {
        result.message = S::current().noTopupCardInfo();
        return result;
    }
    if (money.size() == 1) {
        result.card = money.front();
        return result;
    }
    if (reply->isDepartment()) {
        const std::optional<PrepaidCard> scanned = lookupScannedCard(money, code);
        if (purpose == Purpose::refund) {
            // Only the card that was scanned may be paid out; without a match the cashier chooses.
            if (scanned) {
                result.card = scanned;
                return result;
            }
        } else {
            for (const PrepaidCard& card : money) {
                if (!card.isFamilyWalletMaster) continue;
                const PrepaidCard& identity = scanned ? *scanned : card;
                result.card = card.copyWith(identity.cardId, identity.customerName, identity.scanCardId);
                return result;
            }
        }
    }
    result.choices = money;
    return result;
}

QCoro::Task<std::optional<PrepaidCardLookup::Found>> PrepaidCardLookup::find(Fetch fetch, Pick pick, QString code,
                                                                             QString userName, Purpose purpose,
                                                                             std::function<void(const QString&)> toast) {
    if (code.isEmpty() && userName.isEmpty()) {
        toast(S::current().customerHasNoPrepaidCardInfo());
        co_return std::nullopt;
    }
    const std::optional<CustomerPrepaidCards> reply = co_await fetch(code, userName);
    PrepaidCardLookupResult result = choose(reply, code, purpose);
    if (result.needsChoice()) result.card = co_await pick(result.choices);
    if (!result.message.isEmpty()) {
        toast(result.message);
        co_return std::nullopt;
    }
    if (!result.card) co_return std::nullopt;
    Found found{*result.card, reply->customerUsername, reply->departmentId};
    co_return found;
}
