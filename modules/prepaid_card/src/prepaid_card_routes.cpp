#include "prepaid_card/prepaid_card_routes.h"

#include <stdexcept>

#include "prepaid_card/prepaid_card_pages.h"

std::optional<RouteSpec> PrepaidCardRoutes::generate(const RouteSettings& settings) {
    const auto describe = [&settings](std::function<QWidget*(const RouteSettings&)> builder) {
        return std::optional<RouteSpec>(RouteSpec{settings, std::move(builder), false});
    };
    if (settings.name == QLatin1String(kPrepaidCard)) {
        return describe([](const RouteSettings&) -> QWidget* { return new PrepaidCardPage; });
    }
    if (settings.name == QLatin1String(kPrepaidCardInfo)) {
        return describe([](const RouteSettings&) -> QWidget* { return new PrepaidCardInfoPage; });
    }
    if (settings.name == QLatin1String(kTopUp)) {
        return describe([](const RouteSettings& route) -> QWidget* {
            const TopUpPageArgs args =
                route.arguments.canConvert<TopUpPageArgs>() ? route.arguments.value<TopUpPageArgs>() : TopUpPageArgs{};
            return new TopUpPage(args);
        });
    }
    if (settings.name == QLatin1String(kRefund)) {
        return describe([](const RouteSettings& route) -> QWidget* {
            const RefundPageArgs args = route.arguments.canConvert<RefundPageArgs>()
                                            ? route.arguments.value<RefundPageArgs>()
                                            : RefundPageArgs{};
            return new RefundPage(args);
        });
    }
    if (settings.name == QLatin1String(kPrepaidCardHistory)) {
        return describe([](const RouteSettings& route) -> QWidget* {
            if (!route.arguments.canConvert<PrepaidCardHistoryPageArgs>()) {
                throw std::invalid_argument("Route /prepaid_card_history_page needs PrepaidCardHistoryPageArgs");
            }
            return new PrepaidCardHistoryPage(route.arguments.value<PrepaidCardHistoryPageArgs>());
        });
    }
    if (settings.name == QLatin1String(kIssueCard)) {
        return describe([](const RouteSettings&) -> QWidget* { return new IssueCardPage; });
    }
    return std::nullopt;
}
