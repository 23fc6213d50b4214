#pragma once

#include <QMetaType>

#include <cstdint>
#include <functional>
#include <optional>

#include "data/customer/prepaid_cards.h"
#include "initializer/route_description.h"

// Arguments of the top-up page: true opens it as the balance view.
struct TopUpPageArgs {
    bool isViewBalance = false;
};

// Arguments of the refund page: the card to refund, and what to run after a refund succeeded
// (before the page closes itself).
struct RefundPageArgs {
    std::optional<PrepaidCard> prepaidCard;
    QString customerUsername;
    std::function<void()> onRefunded;
};

// Arguments of the card history: one customer, one card or one family wallet.
struct PrepaidCardHistoryPageArgs {
    std::int64_t customerId = 0;
    std::optional<std::int64_t> departmentId;
    QString cardId;
};

Q_DECLARE_METATYPE(TopUpPageArgs)
Q_DECLARE_METATYPE(RefundPageArgs)
Q_DECLARE_METATYPE(PrepaidCardHistoryPageArgs)

// The prepaid-card module's routes, answered by name in the order below.
class PrepaidCardRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kPrepaidCard = "/prepaid_card_page";
    static constexpr const char* kPrepaidCardInfo = "/prepaid_card_info_page";
    static constexpr const char* kTopUp = "/top_up_page";                        // TopUpPageArgs, optional
    static constexpr const char* kRefund = "/refund_page";                       // RefundPageArgs, optional
    static constexpr const char* kPrepaidCardHistory = "/prepaid_card_history_page";  // required args
    static constexpr const char* kIssueCard = "/issue_card_page";
};
