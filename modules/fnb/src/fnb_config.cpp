#include "fnb/fnb_config.h"

#include <limits>

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include "common/controls/navigation/navigator.h"
#include "common/session/common_func.h"
#include "initializer/root_navigation.h"
#include "initializer/start_up_route_args.h"
#include "login_device/login_device_routes.h"
#include "smart_otp/smart_otp_routes.h"
#include "common/controls/navigation/root_navigator_actions.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/theme/app_colors.h"
#include "common/di/service_locator.h"
#include "domain/promotion_use_case.h"
#include "domain/shop_device_use_case.h"
#include "splash/c_sync_dialog.h"
#include "common/menu/menu_builder.h"
#include "common/services/log_utils.h"
#include "common/utils/text_ref.h"
#include "fnb/auto_update_service.h"
#include "fnb/deep_link_resolver.h"
#include "fnb/fnb_catalogues.h"
#include "fnb/fnb_customer_pages.h"
#include "fnb/fnb_home_page.h"
#include "fnb/fnb_home_start.h"
#include "fnb/home_page_args.h"
#include "home/fnb_home_config_page.h"
#include "order_payment/pages/order_payment_page_environment.h"
#include "payment_core/payment_core_page.h"
#include "fnb/fnb_payments_wiring.h"
#include "order_serving/order_serving_routes.h"
#include "home/home_bloc.h"
#include "home/home_page.h"
#include "list_discount_surcharge/list_discount_surcharge_routes.h"
#include "manage_customer/manage_customer_routes.h"
#include "customer_debt/customer_debt_routes.h"
#include "composite/banners/warning_banners_section.h"
#include "composite/date_filter/date_filter_page.h"
#include "fnb/fnb_composite_routes.h"
#include "fnb/fnb_laundry_routes.h"
#include "manage_order_status/manage_order_status_routes.h"
#include "ordering/pages/ordering_service_routes.h"
#include "e_invoice_info/e_invoice_info_page.h"
#include "einvoice/e_invoice_page.h"
#include "linking_einvoice/linking_einvoice_pages.h"
#include "dual_display/dual_display_routes.h"
#include "fnb/fnb_dual_display.h"
#include "fnb/fnb_external_orders.h"
#include "cash_book/cash_book_routes.h"
#include "delivery/delivery_routes.h"
#include "gift_exchange/gift_exchange_routes.h"
#include "manage_device/list_device_page.h"
#include "mpos_integration/mpos_integration_page.h"
#include "prepaid_card/prepaid_card_routes.h"
#include "scale_connector/scale_connector_page.h"
#include "login/login_routes.h"
#include "ordering/picking/ordering_picking_routes.h"
#include "order_payment/bloc/order_payment_environment.h"
#include "order_payment/pages/order_payment_page_args.h"
#include "ordering/screens/ordering_payment_hand_over.h"
#include "ordering/screens/ordering_routes.h"
#include "order_payment/pages/order_payment_routes.h"
#include "table_orders/order_serving_table_orders_page.h"
#include "table_orders/table_orders_routes.h"
#include "order_serving/order_serving_page.h"
#include "quick_payment/pages/quick_payment_routes.h"
#include "printer_setup/printer_setup_routes.h"
#include "order_detail/order_detail_page.h"
#include "shifts/shift_orders_link.h"
#include "order_history/order_history_pages.h"
#include "return_order/return_order_page.h"
#include "fnb/device_link_binding.h"
#include "fnb_online_orders.h"
#include "printing/printing/order_ticket_printing.h"
#include "socket_manager/widgets/socket_manager_routes.h"
#include "printing/printing/printing.h"
#include "register/register_routes.h"
#include "sales_core/cart/sales_core_routes.h"
#include "select_product/select_product_routes.h"
#include <QCoreApplication>
#include "resources/s.h"
#include "services/background_services.h"
#include "services/sound/sound_noti_service.h"
#include "common/controls/navigation/root_navigator_actions.h"
#include "services/orders/store_observers.h"
#include "services/stock/product_stock_service.h"
#include "ordering/product/product_stock_feed.h"
#include "data/app_database.h"
#include "data/entities/order/order.h"
#include "common/bloc/stream_utils.h"
#include "common/sync/sync_reminder_utils.h"
#include "common/controls/dialogs/view_utils.h"
#include "shifts/shifts_routes.h"
#include "splash/splash_routes.h"
#include "suggestion_note/suggestion_note_routes.h"

namespace {
const FnbConfig* fnbActiveConfig = nullptr;
}  // namespace

QCoro::Task<void> FnbConfig::onPreInit() {
    // Nothing to prepare on this platform yet: the pointer guard at (0, 0) answers a fault of
    // another toolkit, and restarting needs no set-up (CodePushHelper::restartWindowsApp).
    co_return;
}

QCoro::Task<void> FnbConfig::onPostInit() {
    // The push service and the drafts box start here when they land.
    CommonFunc::setSyncAfterLoginDevice(&FnbConfig::syncDataAfterLoginDevice);
    DeviceLinkBinding::install();
    // The order screens hand orders to the checkout in its own argument class.
    OrderingPaymentHandOver::setArgumentsMaker([](const OrderingPaymentRequest& request) {
        OrderPaymentPageArgs args;
        args.order = request.order;
        args.customer = request.customer;
        args.onlineFlg = request.onlineFlg;
        args.offAutoIds = request.offAutoIds;
        args.productCounter = request.productCounter;
        args.onPaid = request.onSaved;
        args.onBack = request.onBack;
        if (request.getMaxSelectableQuantities) {
            // No limit reads as infinity: the free-gift chooser then caps nothing.
            args.maxSelectableQuantities = [query = request.getMaxSelectableQuantities](
                                               std::int64_t productId) {
                const auto limits = query({productId});
                const auto it = limits.find(productId);
                if (it == limits.end() || !it->second)
                    return std::numeric_limits<double>::infinity();
                return *it->second;
            };
        }
        return QVariant::fromValue(args);
    });
    // One provider page for the whole run: it opens each payment screen over the main window.
    static PaymentCoreProviderPage providerPage([] { return CommonFunc::rootNavigatorWidget(); },
                                                [] { return PaymentCoreEnvironment::standard(); });
    OrderPaymentPageEnvironment::setProviderPage(&providerPage);
    FnbPaymentsWiring::install(&providerPage);
    installCustomerPages();
    // Table merges and moves and online-order approvals print through the application's queue.
    ServiceLocator::instance().registerLazySingletonIfNot<OrderTicketPrinter>(
        []() -> std::shared_ptr<OrderTicketPrinter> {
            return std::make_shared<PrintingOrderTicketPrinter>();
        });
    // The table map's kitchen/table switch shows the serving board; the board's way back shows
    // a fresh map.
    OrderServingTableOrdersPage::setServingBoardFactory(
        [](AppBarNavMode navMode, std::function<void()> onShowTables) -> QWidget* {
            return new OrderServingPage(OrderServingPageArgs{navMode}, std::move(onShowTables));
        });
    // The shift pages open an order of a shift on the order detail page, in print preview.
    ShiftOrdersLink::setOpener([](QWidget* context, const Order& order, std::function<void()> onCancelled) {
        Navigator* navigator = Navigator::maybeOf(context);
        if (!navigator) return;
        QPointer<Navigator> guarded(navigator);
        OrderDetailPageArgs args;
        args.order = order;
        args.mode = OrderDetailMode::printPreview;
        args.onCanceled = [guarded, onCancelled] {
            if (onCancelled) onCancelled();
            if (guarded) guarded->pop();
        };
        navigator->pushNamed(QString::fromLatin1(OrderDetailRoutes::kDetailOrder), QVariant::fromValue(args));
    });
    co_await AutoUpdateService::instance().initialize();
    startPushHandling();
    installStockFeed();
}

void FnbConfig::installStockFeed() {
    ServiceLocator& locator = ServiceLocator::instance();
    auto stock = locator.getOrNull<ProductStockService>();
    auto database = locator.getOrNull<AppDatabase>();
    if (!stock || !database || locator.isRegistered<ProductStockFeed>()) return;
    // Each ordering page watches its own products; the hub re-reads them 200 ms after the stock
    // or the open orders settle.
    auto hub = StockWatchHub::create(
        [stock](const std::vector<std::int64_t>& ids) { return stock->loadData(ids); },
        [stock]() { return stock->syncData(); });
    std::weak_ptr<StockWatchHub> weak = hub;
    auto notify = [weak] {
        if (auto live = weak.lock()) live->notifyChanged();
    };
    auto* stockChanges = new DebouncedBoxWatch(qApp);
    stockChanges->watch(database->box<ProductStock>().notifier(), notify);
    auto* orderChanges = new DebouncedBoxWatch(qApp);
    orderChanges->watch(database->box<Order>().notifier(), notify);
    locator.registerSingleton<ProductStockFeed>(hub);
}

namespace {

QCoro::Task<void> fnbStoreOrderFromPush(Json message) {
    const std::shared_ptr<const FnbOnlineOrders> online = fnbOnlineOrders();
    co_await OrderUtils::handleFcmOrderNotification(online->intake, std::move(message));
}

}  // namespace

void FnbConfig::startPushHandling() {
    // The edition's actions for queued push messages; kinds without one are stored and dropped.
    NotificationQueuedHandler::Actions actions;
    actions[PushNotiType::call] = [](const PushNotification&, const PushNotiModel&) -> QCoro::Task<void> {
        co_return;
    };
    // A new or changed online order, or a payment request about one: the order is fetched and
    // stored, and its notice raised or refreshed.
    for (const PushNotiType kind : {PushNotiType::newOrder, PushNotiType::updateOrder, PushNotiType::callPayment}) {
        actions[kind] = [](const PushNotification&, const PushNotiModel& model) {
            return fnbStoreOrderFromPush(model.toJson());
        };
    }
    actions[PushNotiType::callbackPayment] = [](const PushNotification&,
                                                const PushNotiModel& model) -> QCoro::Task<void> {
        // The payment screen matches the provider's callback against its transaction.
        StreamUtils::addData<Json>(StreamType::callbackPayment, model.toJson());
        co_return;
    };
    actions[PushNotiType::syncReminder] = [](const PushNotification&,
                                             const PushNotiModel& model) -> QCoro::Task<void> {
        co_await SyncReminderUtils::handleNotification(model.data);
    };
    // The server's low e-invoice balance notice waits in the warning strip until dismissed.
    actions[PushNotiType::semInvoiceWarningLowBalance] = [](const PushNotification&,
                                                            const PushNotiModel& model) -> QCoro::Task<void> {
        SemInvoiceWarningLowBalanceBannerManager::instance().show(model.title.value_or(QString()),
                                                                   model.msg.value_or(QString()));
        co_return;
    };
    PushUiHooks ui;
    ui.showNotification = [](const QString& title, const QString& body, bool) {
        ViewUtils::showToastSuccess(title + QStringLiteral(": ") + body);
    };
    ui.confirmDataUpload = []() -> QCoro::Task<bool> {
        ViewUtils::ConfirmDialogArgs args;
        args.message = S::current().sendDataToSeverDescription();
        const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(nullptr, args);
        co_return answer.value_or(false);
    };
    BackgroundServices::startPushHandling(std::move(actions), std::move(ui));
    // Anyone touching the screen has heard the new-order sound.
    CommonFunc::addGlobalTapListener(QStringLiteral("sound_noti_stop"),
                                     [] {
                                         SoundNotiService& sound = SoundNotiService::instance();
                                         if (sound.isPlaying()) sound.stopSound();
                                     });
}

QCoro::Task<void> FnbConfig::syncDataAfterLoginDevice(QObject* context) {
    QPointer<QWidget> page(qobject_cast<QWidget*>(context));
    if (!page) page = CommonFunc::rootNavigatorWidget();
    if (!page) co_return;
    auto syncs = std::make_shared<std::vector<SyncOperation>>();
    syncs->push_back([]() -> QCoro::Task<void> {
        co_await ServiceLocator::instance().get<ShopDeviceUseCase>()->syncShopDevices();
    });
    syncs->push_back([]() -> QCoro::Task<void> {
        co_await ServiceLocator::instance().get<ShopDeviceUseCase>()->syncDeviceOptions();
    });
    WindowHost* host = WindowHost::resolve(page);
    QPointer<Navigator> navigator = host ? host->navigator() : nullptr;
    co_await CSyncDialog::open(page, [navigator] {
        if (navigator) navigator->pop();
    }, syncs, false);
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
        {QStringLiteral("LoginDeviceRoutes"),
         &LoginDeviceRoutes::generate,
         {QString::fromLatin1(LoginDeviceRoutes::kLoginDevice),
          QString::fromLatin1(LoginDeviceRoutes::kLoginHistory)}},
        // The cashier choice that the sign-in opens ("/select_cashier").
        {QStringLiteral("SelectCashierRoutes"),
         &SelectCashierRoutes::generate,
         {QString::fromLatin1(SelectCashierRoutes::kSelectCashier)}},
        {QStringLiteral("SmartOtpRoutes"),
         &SmartOtpRoutes::generate,
         {QString::fromLatin1(SmartOtpRoutes::kConfig), QString::fromLatin1(SmartOtpRoutes::kDisplay),
          QString::fromLatin1(SmartOtpRoutes::kVerification)}},
        {QStringLiteral("LoginRoutes"), &LoginRoutes::generate, {QString::fromLatin1(LoginRoutes::kLogin)}},
        {QStringLiteral("RegisterRoutes"),
         &RegisterRoutes::generate,
         {QString::fromLatin1(RegisterRoutes::kRegister)}},
        {QStringLiteral("SuggestionNoteRoutes"),
         &SuggestionNoteRoutes::generate,
         {QString::fromLatin1(SuggestionNoteRoutes::kList),
          QString::fromLatin1(SuggestionNoteRoutes::kAdd)}},
        {QStringLiteral("ListDiscountSurchargeRoutes"),
         &ListDiscountSurchargeRoutes::generate,
         {QString::fromLatin1(ListDiscountSurchargeRoutes::kList),
          QString::fromLatin1(ListDiscountSurchargeRoutes::kAdd),
          QString::fromLatin1(ListDiscountSurchargeRoutes::kManage)}},
        // The order screens: the tablet order screen and the counter sale.
        {QStringLiteral("OrderingRoutes"),
         &OrderingRoutes::generate,
         {QString::fromLatin1(OrderingRoutes::kTablet), QString::fromLatin1(OrderingRoutes::kAtCounter)}},
        // The cart pages other screens open by name: the order discount and surcharge editor.
        {QStringLiteral("SalesCoreRoutes"),
         &SalesCoreRoutes::generate,
         {QString::fromLatin1(SalesCoreRoutes::kEditOrderDischarge)}},
        // The item-picking pages: configuration, scan, multi-select and hourly preview.
        {QStringLiteral("SelectProductRoutes"),
         &SelectProductRoutes::generate,
         {QString::fromLatin1(SelectProductRoutes::kConfig),
          QString::fromLatin1(SelectProductRoutes::kScan),
          QString::fromLatin1(SelectProductRoutes::kSelectProduct),
          QString::fromLatin1(SelectProductRoutes::kHourlyPreview)}},
        // The ordering module's picking pages (single-product sale, product picker).
        {QStringLiteral("OrderingPickingRoutes"),
         &OrderingPickingRoutes::generate,
         {QString::fromLatin1(OrderingPickingRoutes::kSingleProduct),
          QString::fromLatin1(OrderingPickingRoutes::kProductPicker)}},
        // The customer display's settings page and the display's own page.
        {QStringLiteral("DualDisplayRoutes"),
         &DualDisplayRoutes::generate,
         {QString::fromLatin1(DualDisplayRoutes::kSettingPage),
          QString::fromLatin1(DualDisplayRoutes::kDisplayPage)}},
        // The checkout ("/sales/order_payment").
        {QStringLiteral("OrderPaymentRoutes"),
         &OrderPaymentRoutes::generate,
         {QString::fromLatin1(OrderPaymentRoutes::kOrderPayment)}},
        // The table map, alone and hosted beside the serving board.
        {QStringLiteral("TableOrdersRoutes"),
         &TableOrdersRoutes::generate,
         {QString::fromLatin1(TableOrdersRoutes::kTableOrders),
          QString::fromLatin1(TableOrdersRoutes::kOrderServingTableOrders)}},
        // The serving board ("/sales/order_serving").
        {QStringLiteral("OrderServingRoutes"),
         &OrderServingRoutes::generate,
         {QString::fromLatin1(OrderServingRoutes::kOrderServing)}},
        // The quick payment ("/quick_payment").
        {QStringLiteral("QuickPaymentRoutes"),
         &QuickPaymentRoutes::generate,
         {QString::fromLatin1(QuickPaymentRoutes::kQuickPayment)}},
        // The shift pages: opening and closing, and the reasons for counted differences.
        {QStringLiteral("ShiftsRoutes"),
         &ShiftsRoutes::generate,
         {QString::fromLatin1(ShiftsRoutes::kOpenShift), QString::fromLatin1(ShiftsRoutes::kCloseShift),
          QString::fromLatin1(ShiftsRoutes::kShiftOrders),
          QString::fromLatin1(ShiftsRoutes::kHistoryShifts),
          QString::fromLatin1(ShiftsRoutes::kShiftDetail)}},
        {QStringLiteral("ShiftSettingRoutes"),
         &ShiftSettingRoutes::generate,
         {QString::fromLatin1(ShiftSettingRoutes::kReasonSetting),
          QString::fromLatin1(ShiftSettingRoutes::kShiftSetting),
          QString::fromLatin1(ShiftSettingRoutes::kSelectShiftInventory)}},
        // The printer list, a printer slot's detail and its paper-cut beep.
        {QStringLiteral("PrinterSetupRoutes"),
         &PrinterSetupRoutes::generate,
         {QString::fromLatin1(PrinterSetupRoutes::kManagePrinter),
          QString::fromLatin1(PrinterSetupRoutes::kPrinterDetail),
          QString::fromLatin1(PrinterSetupRoutes::kConfigCutBeep)}},
        // The order records: the history, the order detail and the return page.
        {QStringLiteral("OrderHistoryRoutes"),
         &OrderHistoryRoutes::generate,
         {QString::fromLatin1(OrderHistoryRoutes::kOrderHistory),
          QString::fromLatin1(OrderHistoryRoutes::kFilter)}},
        {QStringLiteral("ReturnOrderRoutes"),
         &ReturnOrderRoutes::generate,
         {QString::fromLatin1(ReturnOrderRoutes::kReturnExchange)}},
        {QStringLiteral("OrderDetailRoutes"),
         &OrderDetailRoutes::generate,
         {QString::fromLatin1(OrderDetailRoutes::kDetailOrder)}},
        // The customer list, the customer picker and the customer form.
        {QStringLiteral("ManageCustomerRoutes"),
         &ManageCustomerRoutes::generate,
         {QString::fromLatin1(ManageCustomerRoutes::kAddCustomer),
          QString::fromLatin1(ManageCustomerRoutes::kSelectCustomer),
          QString::fromLatin1(ManageCustomerRoutes::kListCustomer)}},
        // The debt payment.
        {QStringLiteral("CustomerDebtRoutes"),
         &CustomerDebtRoutes::generate,
         {QString::fromLatin1(CustomerDebtRoutes::kPayDebt)}},
        // The line billed by the hour.
        {QStringLiteral("OrderingServiceRoutes"),
         &OrderingServiceRoutes::generate,
         {QString::fromLatin1(OrderingServiceRoutes::kHourlyProductManagement)}},
        // The laundry board.
        {QStringLiteral("FnbLaundryRoutes"),
         &FnbLaundryRoutes::generate,
         {QString::fromLatin1(FnbLaundryRoutes::kOrderList)}},
        // The shop's own order statuses.
        {QStringLiteral("ManageOrderStatusRoutes"),
         &ManageOrderStatusRoutes::generate,
         {QString::fromLatin1(ManageOrderStatusRoutes::kList),
          QString::fromLatin1(ManageOrderStatusRoutes::kAdd)}},
        // The e-invoice form of one order, the e-invoice list with its detail, and the
        // provider links.
        {QStringLiteral("EInvoiceInfoRoutes"),
         &EInvoiceInfoRoutes::generate,
         {QString::fromLatin1(EInvoiceInfoRoutes::kEInvoiceInfo)}},
        {QStringLiteral("EinvoiceRoutes"),
         &EinvoiceRoutes::generate,
         {QString::fromLatin1(EinvoiceRoutes::kEInvoice), QString::fromLatin1(EinvoiceRoutes::kDetail)}},
        {QStringLiteral("LinkingEinvoiceRoutes"),
         &LinkingEinvoiceRoutes::generate,
         {QString::fromLatin1(LinkingEinvoiceRoutes::kListEinvoice),
          QString::fromLatin1(LinkingEinvoiceRoutes::kLinkingEinvoice)}},
        // The cash book, the voucher editor and the filtered voucher list.
        {QStringLiteral("CommonRoutes"),
         &FnbCompositeRoutes::generate,
         {QString::fromLatin1(DateFilterPage::kRouteName), QString::fromLatin1(PrintKitchenItemsPage::kRouteName),
          QString::fromLatin1(PrintTicketPage::kRouteName), QString::fromLatin1(CBannerDetailPage::kRouteName)}},
        {QStringLiteral("DeliveryRoutes"),
         &DeliveryRoutes::generate,
         {QString::fromLatin1(DeliveryRoutes::kOrderingDelivery), QString::fromLatin1(DeliveryRoutes::kDetail),
          QString::fromLatin1(DeliveryRoutes::kDeliveryUnit), QString::fromLatin1(DeliveryRoutes::kIntegrationDeliveryUnit)}},
        {QStringLiteral("MPosIntegrationRoutes"),
         &MPosIntegrationRoutes::generate,
         {QString::fromLatin1(MPosIntegrationRoutes::kMposIntegration)}},
        {QStringLiteral("ManageDeviceRoutes"),
         &ManageDeviceRoutes::generate,
         {QString::fromLatin1(ManageDeviceRoutes::kListDevice), QString::fromLatin1(ManageDeviceRoutes::kAddDevice)}},
        {QStringLiteral("PrepaidCardRoutes"),
         &PrepaidCardRoutes::generate,
         {QString::fromLatin1(PrepaidCardRoutes::kPrepaidCard), QString::fromLatin1(PrepaidCardRoutes::kPrepaidCardInfo),
          QString::fromLatin1(PrepaidCardRoutes::kTopUp), QString::fromLatin1(PrepaidCardRoutes::kRefund),
          QString::fromLatin1(PrepaidCardRoutes::kPrepaidCardHistory), QString::fromLatin1(PrepaidCardRoutes::kIssueCard)}},
        {QStringLiteral("GiftExchangeRoutes"),
         &GiftExchangeRoutes::generate,
         {QString::fromLatin1(GiftExchangeRoutes::kList), QString::fromLatin1(GiftExchangeRoutes::kHistory),
          QString::fromLatin1(GiftExchangeRoutes::kExchange), QString::fromLatin1(GiftExchangeRoutes::kCart)}},
        {QStringLiteral("ScaleConnectorRoutes"),
         &ScaleConnectorRoutes::generate,
         {QString::fromLatin1(ScaleConnectorRoutes::kScaleConnector)}},
        {QStringLiteral("CashBookRoutes"),
         &CashBookRoutes::generate,
         {QString::fromLatin1(CashBookRoutes::kCashBook), QString::fromLatin1(CashBookRoutes::kCreateTransaction),
          QString::fromLatin1(CashBookRoutes::kTransactionFiltered)}},
        // The device link's pages: the cashier's server page and the handheld's connection page.
        {QStringLiteral("SocketManagerRoutes"),
         &SocketManagerRoutes::generate,
         {QString::fromLatin1(SocketManagerRoutes::kSocketServer),
          QString::fromLatin1(SocketManagerRoutes::kSocketClient)}},
    };
}

std::optional<RouteSpec> FnbConfig::generateAppRoute(const RouteSettings& settings) {
    if (settings.name == QStringLiteral("/home_page")) {
        return RouteSpec{settings, [](const RouteSettings&) -> QWidget* {
                             return new HomePage(buildHomePageArgs(FnbConfig::active()));
                         }};
    }
    if (settings.name == QStringLiteral("/fnb_home_page")) {
        return RouteSpec{settings, [](const RouteSettings&) -> QWidget* { return new FnbHomePage; }};
    }
    if (settings.name == QStringLiteral("/fnb-home-config")) {
        return RouteSpec{settings,
                         [](const RouteSettings&) -> QWidget* { return new FnbHomeConfigPage; }};
    }
    return std::nullopt;
}

DeepLinkResolver FnbConfig::routeSettingsExtractor() const {
    // The e-invoice and payment-setup modules put their resolvers ahead of the edition's when
    // they land.
    return DeepLinkResolver({&FnbConfig::resolveFnbDeepLink}, DeepLinkResolver::standardShopCheck());
}

std::optional<DeepLinkNavigation> FnbConfig::resolveFnbDeepLink(DeepLink link, const QUrl&) {
    const auto to = [](const char* route, Component component) {
        return DeepLinkNavigation{QString::fromLatin1(route), QVariant(), component};
    };
    switch (link) {
    case DeepLink::atCounter: return to("/sales/ordering/at_counter", Component::atCounter);
    case DeepLink::atTable: return to("/sales/order_serving_table_orders", Component::atTable);
    case DeepLink::report: return to("/daily_report_page", Component::report);
    case DeepLink::utilities: return to("/utilities", Component::utilities);
    case DeepLink::product: return to("/product/product-list", Component::product);
    case DeepLink::customer: return to("/list_customer_page", Component::customer);
    case DeepLink::issueInvoice:
    case DeepLink::integrationEinvoice:
    case DeepLink::integrationMpos:
    case DeepLink::integrationBidv: return std::nullopt;
    }
    return std::nullopt;
}

bool FnbConfig::shouldBlockDeepLinkNavigation(QWidget* context,
                                              const DeepLinkNavigation& navigation) {
    if (!navigation.component) return false;
    const std::string_view name = enumName(*navigation.component);
    const QString componentName = QString::fromLatin1(name.data(), qsizetype(name.size()));
    const auto home = HomeBloc::current();
    // Without a home page nobody can tell whether a device is signed in: such a target waits.
    if (!home) return HomeBloc::componentNeedsLoginDevice(componentName);
    return home->needLoginDevice(context, componentName);
}

const FnbConfig& FnbConfig::active() {
    static const FnbConfig plain;
    return fnbActiveConfig ? *fnbActiveConfig : plain;
}

std::vector<Component> FnbConfig::defaultComponents(bool laundry) {
    using C = Component;
    std::vector<C> list = {C::atTable, C::atCounter, C::online, C::eInvoice,
                           C::report,  C::sync,      C::setting, C::utilities};
    if (laundry) std::erase(list, C::atTable);
    return list;
}

std::vector<Component> FnbConfig::defaultComponents() const {
    return defaultComponents(fnbIsLaundryShop());
}

std::vector<NavbarEnum> FnbConfig::navbarList(bool laundry) {
    using N = NavbarEnum;
    std::vector<N> list = {N::dashboard, N::online, N::atCounter};
    if (!laundry) list.insert(list.end(), {N::atTable, N::reservation});
    list.insert(list.end(), {N::cashBook, N::inventoryManagement});
    if (!laundry) list.push_back(N::onOffProduct);
    list.push_back(N::prepaidCard);
    if (!laundry) list.push_back(N::orderCycle);
    list.insert(list.end(), {N::report, N::customer, N::product, N::staff, N::exchangeGift, N::setting});
    return list;
}

std::vector<NavbarItem> FnbConfig::navbarItems() const {
    const std::vector<NavbarEnum> list = navbarList(fnbIsLaundryShop());
    // The dashboard tab shows the edition's home page; the other tabs' pages land with their
    // features (an empty page until then).
    std::map<NavbarEnum, NavbarRuntimeDescription> runtime;
    for (NavbarEnum n : list) runtime[n] = {n, {}};
    runtime[NavbarEnum::dashboard].page = [] { return new FnbHomePage; };
    return MenuBuilder::buildNavbarItems(NavbarCatalog::navbarCatalog(), list, runtime);
}

ComponentItem FnbConfig::moreComponent() const {
    ComponentItem item;
    item.icon = QStringLiteral("assets/svg/home.svg");
    item.title = [] { return Texts::text({"home", "Trang chủ"}); };
    item.page = [] { return new FnbHomePage; };
    item.component = Component::more;
    item.routeName = [] { return QStringLiteral("/fnb_home_page"); };
    item.color = AppColors::current().primary;
    item.section = MenuSection::ungrouped();
    return item;
}

void FnbConfig::onSelectDevice(QWidget* context) {
    // Several selectable devices: the shop's device list in pick mode lands with the device
    // settings; until then the choice waits there (route "/list_device_page").
    runGuarded(CommonFunc::handleLoginDevice(context, [](const SelectableDevice&) {}),
               "FnbConfig.onSelectDevice");
}

QCoro::Task<void> FnbConfig::onHomePageInit(QWidget* context) const {
    FnbHomeStart::Hooks hooks = FnbHomeStart::standardHooks();
    hooks.setSecondaryEventHandler = &FnbConfig::setSecondaryEventHandler;
    FnbDualDisplay::bindHomeStart(hooks);
    FnbExternalOrders::bindHomeStart(hooks);
    // Not awaited: the home page never waits for the feed.
    runGuarded(AutoUpdateService::instance().checkForUpdatesOnStartup(), "update check");
    // Kitchen tickets a crash or quit cut short reach the print-failures page before anything
    // prints again; the kitchen template takes over the shop's older table setting once.
    Printing::i().recoverInterruptedJobs();
    runGuarded(Printing::i().migrateTemplate(), "kitchen template migration");
    // Code releases that failed before a crash or restart would keep their codes locked on the
    // server for good: they go out again once the shop is open.
    if (auto promotions = ServiceLocator::instance().getOrNull<PromotionUseCase>()) {
        runGuarded(promotions->retryPendingUnlocks(), "promotion code releases");
    }
    // The open-order fetch, the system feed and the live stock (cashier and handhelds alike).
    BackgroundServices::startHomeServices();
    co_await FnbHomeStart::run(context, hooks);
}

void FnbConfig::setSecondaryEventHandler() {
    FnbDualDisplay::setSecondaryEventHandler();
}

ModuleRouter FnbConfig::appRoutes() const {
    return {QStringLiteral("FnbConfig.generateAppRoute"),
            &FnbConfig::generateAppRoute,
            {QStringLiteral("/home_page"), QStringLiteral("/fnb_home_page")}};
}

CompositeRouter FnbConfig::buildRouter() const {
    fnbActiveConfig = this;
    CompositeRouter router(moduleRouters(), appRoutes());
    router.checkNoDuplicates();
    return router;
}

FnbConfig::~FnbConfig() {
    if (fnbActiveConfig == this) fnbActiveConfig = nullptr;
}
