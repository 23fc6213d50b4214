#include "manage_customer/manage_customer_routes.h"

#include <stdexcept>

#include "manage_customer/add_customer/add_customer_page.h"
#include "manage_customer/list_customer/customer_page.h"
#include "manage_customer/select_customer/select_customer_page.h"

namespace {

// A push without its record, or with another type, is a caller's mistake: fail loudly when the
// page is built rather than open it on made-up arguments. (Generating alone must not fail: the
// router asks every generator with empty arguments when it checks for duplicate names.)
template <class Args>
Args manageCustomerArgs(const RouteSettings& settings) {
    if (!settings.arguments.canConvert<Args>()) {
        throw std::invalid_argument("Route " + settings.name.toStdString() + " needs its argument record");
    }
    return settings.arguments.value<Args>();
}

}  // namespace

std::optional<RouteSpec> ManageCustomerRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kAddCustomer)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new AddCustomerPage(manageCustomerArgs<AddCustomerArgs>(route));
                         },
                         false};
    }
    if (settings.name == QLatin1String(kSelectCustomer)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new SelectCustomerPage(manageCustomerArgs<SelectCustomerArgs>(route));
                         },
                         false};
    }
    if (settings.name == QLatin1String(kListCustomer)) {
        return RouteSpec{settings, [](const RouteSettings&) -> QWidget* { return new CustomerPage; }, false};
    }
    return std::nullopt;
}
