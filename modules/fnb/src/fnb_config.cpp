#include "fnb/fnb_config.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include "common/controls/navigation/navigator.h"
#include "common/session/common_func.h"
#include "initializer/root_navigation.h"
#include "initializer/start_up_route_args.h"
#include "login/login_routes.h"
#include "register/register_routes.h"
#include "splash/splash_routes.h"

QCoro::Task<void> FnbConfig::onPreInit() {
    // Nothing to prepare on this platform yet: the pointer guard at (0, 0) answers a fault of
    // another toolkit, and restarting needs no set-up (CodePushHelper::restartWindowsApp).
    co_return;
}

QCoro::Task<void> FnbConfig::onPostInit() {
    // The push service, the drafts box and the update check start here when they land.
    co_return;
}

QCoro::Task<void> FnbConfig::backToLogin(QObject* context) {
    const auto device = CommonFunc::getLoginDevice();
    const QString code = device ? device->deviceCode : QString();
    LoginPageArgs args;
    args.isLoginAdmin = code.isEmpty();
    if (!code.isEmpty()) args.deviceCode = code;
    args.isIntroPage = false;
    auto* widget = qobject_cast<QWidget*>(context);
    Navigator* navigator = widget ? Navigator::maybeOf(widget) : nullptr;
    if (!navigator) navigator = RootNavigation::rootNavigator();
    RootNavigation::pushNamedAndRemoveAll(navigator, QStringLiteral("/login"),
                                          QVariant::fromValue(args));
    co_return;
}

std::vector<ModuleRouter> FnbConfig::moduleRouters() const {
    // In the edition's order; the others join in their places as their modules land:
    // CommonRoutes, SplashRoutes, LoginDeviceRoutes, LoginRoutes, RegisterRoutes,
    // OrderingRoutes, SalesCoreRoutes, DeliveryRoutes, OrderPaymentRoutes, TableOrdersRoutes,
    // OrderServingRoutes, PaymentCoreRoutes, QuickPaymentRoutes, EInvoiceInfoRoutes,
    // SettingRoutes, SmartOtpRoutes, FeedbackRoutes, SettingNotificationAccountRoutes,
    // StoreInformationRoutes, ManageStaffRoutes, SaleChannelSettingRoutes, PrinterSetupRoutes,
    // SaleSettingRoutes, SelectProductRoutes, ShiftSettingRoutes, ProductRoutes, CategoryRoutes,
    // MenuCustomRoutes, MPosIntegrationRoutes, ToppingGroupRoutes, TableSettingRoutes,
    // SuggestionNoteRoutes, ListDiscountSurchargeRoutes, ManageDeviceRoutes,
    // WalletSettingRoutes, InventoryManagementRoutes, ManageOrderStatusRoutes,
    // NotificationRoutes, ReservationRoutes, CashBookRoutes, ManageCustomerRoutes,
    // SocketManagerRoutes, ShiftsRoutes, OrderHistoryRoutes, PrepaidCardRoutes,
    // DualDisplayRoutes, ExternalOrderRoutes, OrderCycleRoutes, OnOffProductRoutes,
    // ReturnOrderRoutes, GiftExchangeRoutes, DailyReportRoutes, OrderDetailRoutes,
    // BestSellerRoutes, ReportAreaRoutes, ReportToppingRoutes, ShopRankingRoutes,
    // TableReportRoutes, OrderReportRoutes, BusinessChartRoutes, CommissionReportRoutes,
    // EinvoiceRoutes, LinkingEinvoiceRoutes, AssistantRoutes, CustomerDebtRoutes,
    // ScaleConnectorRoutes.
    return {
        {QStringLiteral("SplashRoutes"),
         &SplashRoutes::generate,
         {QString::fromLatin1(SplashRoutes::kSplash)}},
        {QStringLiteral("LoginRoutes"), &LoginRoutes::generate, {QString::fromLatin1(LoginRoutes::kLogin)}},
        {QStringLiteral("RegisterRoutes"),
         &RegisterRoutes::generate,
         {QString::fromLatin1(RegisterRoutes::kRegister)}},
    };
}

std::optional<RouteSpec> FnbConfig::generateAppRoute(const RouteSettings&) {
    // "/home_page", "/fnb_home_page" and "/fnb-home-config" answer here once their pages exist;
    // until then they show the not-found page.
    return std::nullopt;
}

ModuleRouter FnbConfig::appRoutes() const {
    return {QStringLiteral("FnbConfig.generateAppRoute"), &FnbConfig::generateAppRoute, {}};
}

CompositeRouter FnbConfig::buildRouter() const {
    CompositeRouter router(moduleRouters(), appRoutes());
    router.checkNoDuplicates();
    return router;
}
