#include "gift_exchange/gift_exchange_routes.h"

#include <stdexcept>

#include "gift_exchange/gift_exchange_pages.h"

std::optional<RouteSpec> GiftExchangeRoutes::generate(const RouteSettings& settings) {
    const auto describe = [&settings](std::function<QWidget*(const RouteSettings&)> builder) {
        return std::optional<RouteSpec>(RouteSpec{settings, std::move(builder), false});
    };
    if (settings.name == QLatin1String(kList)) {
        return describe([](const RouteSettings&) -> QWidget* { return new GiftExchangeListPage; });
    }
    if (settings.name == QLatin1String(kHistory)) {
        return describe([](const RouteSettings&) -> QWidget* { return new GiftExchangeHistoryPage; });
    }
    if (settings.name == QLatin1String(kExchange)) {
        return describe([](const RouteSettings& route) -> QWidget* {
            if (!route.arguments.canConvert<GiftExchangePageArgs>()) {
                throw std::invalid_argument("Route /gift-exchange needs GiftExchangePageArgs");
            }
            return new GiftExchangePage(route.arguments.value<GiftExchangePageArgs>());
        });
    }
    if (settings.name == QLatin1String(kCart)) {
        return describe([](const RouteSettings&) -> QWidget* { return new GiftExchangeCartPage(nullptr); });
    }
    return std::nullopt;
}
