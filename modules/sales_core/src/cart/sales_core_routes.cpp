#include "sales_core/cart/sales_core_routes.h"

#include "sales_core/cart/adjustment/edit_order_discharge_page.h"
#include "sales_core/promotion/point_voucher_page.h"
#include "sales_core/promotion/point_voucher_page_args.h"
#include "sales_core/promotion/select_free_gift_page.h"
#include "sales_core/promotion/select_promotion_page.h"
#include "sales_core/promotion/select_promotion_page_args.h"

namespace {

// A route whose page takes the arguments object the opener passed, unchanged; without an object
// of the page's own type the name is not answered.
template <class Args>
std::optional<RouteSpec> salesCoreRoute(const RouteSettings& settings, QWidget* (*create)(const Args&)) {
    if (!settings.arguments.canConvert<Args>()) return std::nullopt;
    return RouteSpec{settings,
                     [create](const RouteSettings& s) -> QWidget* { return create(s.arguments.value<Args>()); },
                     false};
}

}  // namespace

std::optional<RouteSpec> SalesCoreRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kEditOrderDischarge)) {
        if (!settings.arguments.canConvert<EditOrderDischargeArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& s) -> QWidget* {
                             return new EditOrderDischargePage(
                                 s.arguments.value<EditOrderDischargeArgs>());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kSelectPromotion)) {
        return salesCoreRoute<SelectPromotionPageArgs>(settings, &SelectPromotionPage::create);
    }
    if (settings.name == QLatin1String(kSelectFreeGift)) {
        return salesCoreRoute<SelectFreeGiftPageArgs>(settings, &SelectFreeGiftPage::create);
    }
    if (settings.name == QLatin1String(kPointVoucher)) {
        return salesCoreRoute<PointVoucherPageArgs>(settings, &PointVoucherPage::create);
    }
    return std::nullopt;
}
