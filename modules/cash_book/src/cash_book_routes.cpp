#include "cash_book/cash_book_routes.h"

#include <stdexcept>

#include "cash_book/cash_book_page.h"
#include "cash_book/create_transaction_page.h"

std::optional<RouteSpec> CashBookRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kCashBook)) {
        return RouteSpec{settings, [](const RouteSettings&) -> QWidget* { return new CashBookPage; }, false};
    }
    if (settings.name == QLatin1String(kCreateTransaction)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             // The editor is opened only with arguments from its factories.
                             if (!route.arguments.canConvert<CreateTransactionArgs>()) {
                                 throw std::invalid_argument("Route /create_transaction needs CreateTransactionArgs");
                             }
                             return new CreateTransactionPage(route.arguments.value<CreateTransactionArgs>());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kTransactionFiltered)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             if (!route.arguments.canConvert<TransactionFilteredPageArgs>()) {
                                 throw std::invalid_argument("Route /transaction_filtered needs TransactionFilteredPageArgs");
                             }
                             return new TransactionFilteredPage(route.arguments.value<TransactionFilteredPageArgs>());
                         },
                         false};
    }
    return std::nullopt;
}
