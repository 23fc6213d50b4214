#include "fnb/fnb_catalogues.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include "common/bloc/stream_utils.h"
#include "common/controls/dialogs/shop_actions.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/theme/app_dimen.h"
#include "common/di/service_locator.h"
#include "common/menu/component_catalog.h"
#include "common/menu/menu_builder.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "common/session/user_manager.h"
#include "common/session/user_account.h"
#include "common/utils/text_ref.h"
#include "data/entities/shop/shop_options.h"
#include "domain/setting_use_case.h"
#include "initializer/pair_syncs.h"
#include "ordering/screens/at_counter_page.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/screens/ordering_routes.h"
#include "quick_payment/pages/quick_payment_page.h"
#include "splash/c_sync_dialog.h"

namespace {

MenuSection fnbSection(const char* key, int order, TextRef title) {
    return {QString::fromLatin1(key), order, [title] { return Texts::text(title); }, true};
}

QString fnbAtCounterRoute(const FnbMenuContext& c) {
    if (c.laundry) return QStringLiteral("/order_list");
    if (c.showListView == 2) return QStringLiteral("/sales/ordering/single_product");
    return c.tablet ? QStringLiteral("/sales/ordering/tablet")
                    : QStringLiteral("/sales/ordering/select_product");
}

// The master-data sync from the home tile: the full sync list in the sync dialog; success is
// announced to the open pages and with a toast.
void fnbRunSync(QWidget* context) {
    QPointer<QWidget> guard(context);
    runGuarded(
        [](QPointer<QWidget> guard) -> QCoro::Task<void> {
            if (!guard) co_return;
            WindowHost* host = WindowHost::resolve(guard);
            QPointer<Navigator> navigator = host ? host->navigator() : nullptr;
            co_await CSyncDialog::open(
                guard,
                [navigator] {
                    StreamUtils::addData<bool>(StreamType::syncDataSuccess, true);
                    if (navigator) navigator->pop();
                    ViewUtils::showToastSuccess(
                        Texts::text({"syncDataSuccess", "Đồng bộ dữ liệu thành công!"}));
                },
                initPairSyncs());
        }(guard),
        "FnbCatalogues.sync");
}

std::map<Component, ComponentRuntimeDescription> fnbRuntime(const FnbMenuContext& c) {
    std::map<Component, ComponentRuntimeDescription> runtime;
    const auto route = [&](Component component, const char* name) {
        const QString routeName = QString::fromLatin1(name);
        runtime[component] = {component, {}, [routeName] { return routeName; }, {}, {}, {}};
    };
    using C = Component;
    route(C::buyPaper, "c_webview");
    {
        const QString atCounter = fnbAtCounterRoute(c);
        runtime[C::atCounter] = {C::atCounter, {}, [atCounter] { return atCounter; }, {}, {}, {}};
        if (atCounter == QLatin1String(OrderingRoutes::kTablet)) {
            // The counter sale: shown inside the home shell on tablets, and pushed with the
            // counter's fixed arguments from the phone menu.
            runtime[C::atCounter].page = [] { return new AtCounterPage(); };
            runtime[C::atCounter].arguments = []() -> QCoro::Task<QVariant> {
                co_return QVariant::fromValue(OrderingPageTabletArgs::counter());
            };
        }
    }
    route(C::atTable, "/sales/order_serving_table_orders");
    route(C::quickPayment, "/quick_payment");
    // The same screen inside the home shell.
    runtime[C::quickPayment].page = [] { return new QuickPaymentPage(); };
    route(C::reservation, "/reservation/list");
    route(C::cashBook, "/cash_book");
    route(C::report, "/daily_report_page");
    route(C::revenueExpense, "/transaction_filtered");
    route(C::prepaidCard, "/prepaid_card_page");
    route(C::orderCycle, "/order_cycle");
    route(C::eInvoice, "/einvoice");
    route(C::purchaseOrder, "/inventory_management/import_order_list");
    route(C::importGoods, "/inventory_management/import_page");
    route(C::exportGoods, "/inventory_management/export_page");
    route(C::warehouse, "/inventory_management/inventory_list");
    route(C::inventoryCheck, "/inventory_management/inventory_check_page");
    route(C::transfer, "/inventory_management/warehouse_transfer_list");
    route(C::warehouseList, "/list_inventory_page");
    route(C::onOffProduct, "/on_off_product_page");
    route(C::online, "/omni_channel_sales");
    route(C::orderAutomationSettings, "/order_automation_settings_page");
    runtime[C::share] = {C::share, {}, {}, {}, [](QWidget* ctx) { CommonFunc::openSharePage(ctx); }, {}};
    route(C::customer, "/list_customer_page");
    route(C::product, "/product/product-list");
    route(C::staff, "/list_staff_page");
    route(C::promotion, "c_webview");
    route(C::exchangeGift, "/gift-exchange-list");
    route(C::utilities, "/utilities");
    runtime[C::sync] = {C::sync, {}, {}, {}, &fnbRunSync, {}};
    route(C::handbook, "c_webview");
    route(C::smartOtpDisplay, "/smart_otp_display_page");
    route(C::smartOtpConfig, "/smart_otp_config_page");
    route(C::setting, "/setting_page");
    return runtime;
}

}  // namespace

MenuSection FnbMenuSections::atShop() { return fnbSection("fnb.at_shop", 0, {"atShop", "Tại cửa hàng"}); }
MenuSection FnbMenuSections::inventoryManagement() {
    return fnbSection("fnb.inventory_management", 1, {"inventoryManagement", "Quản lý kho"});
}
MenuSection FnbMenuSections::saleOnline() {
    return fnbSection("fnb.sale_online", 2, {"saleOnline", "Bán Online"});
}
MenuSection FnbMenuSections::salesManager() {
    return fnbSection("fnb.sales_manager", 3, {"salesManager", "Quản lý bán hàng"});
}
MenuSection FnbMenuSections::tools() { return fnbSection("fnb.tools", 4, {"tools", "Công cụ"}); }

MenuSection FnbMenuSections::sectionOf(Component component) {
    using C = Component;
    switch (component) {
    case C::atCounter: case C::atTable: case C::quickPayment: case C::reservation:
    case C::onOffProduct: case C::prepaidCard: case C::orderCycle:
        return atShop();
    case C::purchaseOrder: case C::importGoods: case C::exportGoods: case C::warehouse:
    case C::inventoryCheck: case C::transfer: case C::warehouseList:
        return inventoryManagement();
    case C::online: case C::orderAutomationSettings: case C::promotion: case C::exchangeGift:
        return saleOnline();
    case C::cashBook: case C::report: case C::revenueExpense: case C::eInvoice: case C::customer:
    case C::product: case C::staff:
        return salesManager();
    default:
        return tools();
    }
}

std::vector<Component> fnbComponentOrder(const FnbMenuContext& c) {
    using C = Component;
    std::vector<C> order = {C::buyPaper, C::atCounter};
    if (!c.laundry) order.insert(order.end(), {C::atTable, C::quickPayment, C::reservation});
    order.insert(order.end(), {C::cashBook, C::report, C::revenueExpense, C::prepaidCard});
    if (!c.laundry) order.push_back(C::orderCycle);
    order.insert(order.end(), {C::eInvoice, C::purchaseOrder, C::importGoods, C::exportGoods,
                               C::warehouse, C::inventoryCheck, C::transfer, C::warehouseList});
    if (!c.laundry) {
        order.insert(order.end(), {C::onOffProduct, C::online, C::orderAutomationSettings, C::share});
    }
    order.insert(order.end(), {C::customer, C::product, C::staff, C::promotion, C::exchangeGift,
                               C::utilities, C::sync, C::handbook});
    if (c.canShowSmartOtp) order.insert(order.end(), {C::smartOtpDisplay, C::smartOtpConfig});
    order.push_back(C::setting);
    return order;
}

std::vector<ComponentItem> getAllComponents(const FnbMenuContext& context) {
    std::map<Component, ComponentOverride> overrides;
    if (context.laundry) {
        overrides[Component::atCounter] = {[] { return Texts::text({"reception", "Tiếp nhận"}); }};
    }
    return MenuBuilder::buildComponentItems(ComponentCatalog::componentCatalog(),
                                            fnbComponentOrder(context), overrides,
                                            fnbRuntime(context), &FnbMenuSections::sectionOf);
}

std::vector<ComponentItem> getAllComponents() { return getAllComponents(FnbMenuContext::current()); }

std::vector<UtilityItem> getAllUtilities(bool laundry) {
    using U = UtilityType;
    std::vector<U> order = {U::warehouseManagement};
    if (!laundry) order.push_back(U::tableManagement);
    order.push_back(U::shiftReport);
    if (!laundry) order.push_back(U::weeklyMenu);
    order.push_back(U::loyaltyPoints);
    if (!laundry) {
        order.insert(order.end(), {U::omniChannelSales, U::deliveryIntegration, U::smartScale,
                                   U::booking, U::hourlyService});
    }
    order.push_back(U::prepaidCard);
    if (!laundry) order.push_back(U::autoInvoice);
    const auto text = [](const char* s) { return std::optional<QString>(QString::fromLatin1(s)); };
    std::map<U, UtilityRuntimeDescription> runtime = {
        {U::warehouseManagement, {U::warehouseManagement, text("/inventory_management_page"),
                                  text("/inventory_management_page"), {}}},
        {U::tableManagement, {U::tableManagement, text(""), text("/table_setting/list"), {}}},
        {U::shiftReport, {U::shiftReport, text("/history_shifts"), text("/shift_setting_page"), {}}},
        // The custom-menu list opens on the shop's weekly menus; its argument type lands with it.
        {U::weeklyMenu, {U::weeklyMenu, text(""), text("/menu_custom/list"),
                         QStringLiteral("customMenuByShop")}},
        {U::loyaltyPoints, {U::loyaltyPoints, text("/gift-exchange-list"), std::nullopt, {}}},
        {U::omniChannelSales, {U::omniChannelSales, text("/omni_channel_sales"),
                               text("/external_order_settings_page"), {}}},
        {U::deliveryIntegration, {U::deliveryIntegration, text(""),
                                  text("/sales/ordering/delivery/integration_delivery_unit"), {}}},
        {U::smartScale, {U::smartScale, text(""), text("/scale-connector"), {}}},
        {U::booking, {U::booking, text("/reservation/list"), std::nullopt, {}}},
        {U::hourlyService, {U::hourlyService, text(""), text("/product/service-list"), {}}},
        {U::prepaidCard, {U::prepaidCard, text("/prepaid_card_page"), std::nullopt, {}}},
        {U::autoInvoice, {U::autoInvoice, text("/order_cycle"), std::nullopt, {}}},
    };
    return MenuBuilder::buildUtilityItems(UtilityCatalog::utilityCatalog(), order, runtime);
}

std::vector<UtilityItem> getAllUtilities() { return getAllUtilities(fnbIsLaundryShop()); }

bool fnbIsLaundryShop() {
    const auto user = UserManager::instance().user();
    return user && user->businessAreas() == std::optional<std::int64_t>(8);
}

FnbMenuContext FnbMenuContext::current() {
    FnbMenuContext c;
    c.laundry = fnbIsLaundryShop();
    if (auto useCase = ServiceLocator::instance().getOrNull<SettingUseCase>()) {
        if (const auto options = useCase->getShopOptionsLocalNullable()) {
            c.showListView = options->showListView;
        }
    }
    c.tablet = AppDimen::current().isTablet();
    c.canShowSmartOtp = PermissionExt::isGranted(Permission::basicInformation);
    return c;
}
