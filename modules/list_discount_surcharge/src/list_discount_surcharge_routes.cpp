#include "list_discount_surcharge/list_discount_surcharge_routes.h"

#include "common/session/common_func.h"
#include "home/home_bloc.h"
#include "list_discount_surcharge/list_discount_surcharge_pages.h"

namespace {

// The branch the home shell has selected; the signed-in shop without a home shell.
ShopBranch presetRoutesBranch() {
    if (const std::shared_ptr<HomeBloc> home = HomeBloc::current()) return home->state().branch;
    ShopBranch branch;
    branch.shopId = CommonFunc::getShopId().value_or(0);
    return branch;
}

}  // namespace

std::optional<RouteSpec> ListDiscountSurchargeRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kList)) {
        if (!settings.arguments.canConvert<ListDiscountSurchargeAgrs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& s) -> QWidget* {
                             return new ListDiscountSurchargePage(
                                 s.arguments.value<ListDiscountSurchargeAgrs>(),
                                 DiscountSurchargeEnvironment::standard(), presetRoutesBranch());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kAdd)) {
        if (!settings.arguments.canConvert<AddDiscountSurchargeArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& s) -> QWidget* {
                             return new AddDiscountSurchargePage(
                                 s.arguments.value<AddDiscountSurchargeArgs>(),
                                 DiscountSurchargeEnvironment::standard());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kManage)) {
        return RouteSpec{settings,
                         [](const RouteSettings&) -> QWidget* { return new ManageDiscountSurchargePage(); },
                         false};
    }
    return std::nullopt;
}
