#include "prepaid_card/prepaid_card_component.h"

#include "prepaid_card/prepaid_card_routes.h"
#include "resources/s.h"

const QList<PrepaidCardTile>& PrepaidCardTile::all() {
    static const QList<PrepaidCardTile> tiles = {
        {PrepaidCardComponent::cardInfo, Permission::viewCardTopupList, PrepaidCardRoutes::kPrepaidCardInfo,
         "assets/svg/card_info.svg", "#2F80ED"},
        {PrepaidCardComponent::viewBalance, Permission::viewCardTopupList, PrepaidCardRoutes::kTopUp,
         "assets/svg/wallet.svg", "#27AE60"},
        {PrepaidCardComponent::prepaidTopUp, Permission::addEditCardTopup, PrepaidCardRoutes::kTopUp,
         "assets/svg/top_up.svg", "#F2994A"},
        {PrepaidCardComponent::refund, Permission::refundCardTopup, PrepaidCardRoutes::kRefund,
         "assets/svg/refund.svg", "#EB5757"},
        {PrepaidCardComponent::issueCard, Permission::addEditCardIssuance, PrepaidCardRoutes::kIssueCard,
         "assets/svg/card_plus.svg", "#9B51E0"},
    };
    return tiles;
}

QString PrepaidCardTile::label() const {
    const S s = S::current();
    switch (component) {
        case PrepaidCardComponent::cardInfo: return s.prepaidCardInfo();
        case PrepaidCardComponent::viewBalance: return s.viewBalance();
        case PrepaidCardComponent::prepaidTopUp: return s.prepaidTopup();
        case PrepaidCardComponent::refund: return s.refund();
        case PrepaidCardComponent::issueCard: return s.issueCard();
    }
    return {};
}

QVariant PrepaidCardTile::argument() const {
    if (component == PrepaidCardComponent::viewBalance) return QVariant::fromValue(TopUpPageArgs{true});
    if (component == PrepaidCardComponent::prepaidTopUp) return QVariant::fromValue(TopUpPageArgs{false});
    return {};
}
