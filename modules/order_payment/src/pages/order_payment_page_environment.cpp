#include "order_payment/pages/order_payment_page_environment.h"

#include <QVBoxLayout>

#include "order_payment/panels/payment_money_adjustment.h"
#include "order_payment/panels/payment_order_promotions.h"

#include <QCoro/QCoroTask>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/root_navigator_actions.h"
#include "common/controls/theme/app_colors.h"
#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/models/num_config.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"
#include "common/utils/number_format_utils.h"
#include "common/utils/local_ids.h"
#include "data/entities/catalogue/currency_unit.h"
#include "data/entities/order/order_status.h"
#include "data/entities/user/user.h"
#include "domain/asset_use_case.h"
#include "domain/order_engine/order_code_pool.h"
#include "domain/order_use_case.h"
#include "domain/setting_use_case.h"
#include "domain/system_use_case.h"
#include "domain/unit_use_case.h"
#include "order_payment/utils/order_payment_utils.h"
#include "order_payment/widgets/scan_mode_dialog.h"
#include "printing/print_template/tools/shop_options_cache.h"
#include "printing/printing/printing.h"
#include "resources/s.h"
#include "common/enums/tax_promotion_enums.h"
#include "common/session/user_account.h"
#include "sales_core/utils/sales_utils.h"
#include "smart_otp/smart_otp_guard.h"
#include "services/auth/auto_authentication_service.h"
#include "services/order_processing_queue.h"
#include "services/tables/table_lock_service.h"

namespace {

QCoro::Task<void> paymentShowInvoice(QString localId) {
    auto orders = ServiceLocator::instance().getOrNull<OrderUseCase>();
    const std::optional<Order> stored = orders ? orders->loadOrder(localId) : std::nullopt;
    if (!stored) co_return;
    co_await OrderPaymentUtils::showInvoiceAfterPayment(CommonFunc::rootNavigatorWidget(), *stored);
}


PaymentProviderPage*& orderPaymentProviderPage() {
    static PaymentProviderPage* page = nullptr;
    return page;
}

CardTerminal*& orderPaymentCardTerminal() {
    static CardTerminal* terminal = nullptr;
    return terminal;
}

template <class T>
std::shared_ptr<T> orderPaymentService() {
    return ServiceLocator::instance().getOrNull<T>();
}

ShopOptions orderPaymentShopOptions() { return ShopOptionsCache::standard().current()->options; }

OrderSession orderPaymentSession() {
    OrderSession session;
    session.now = Clock::instance().now().toLocalTime();
    session.newLocalId = [] { return CommonFunc::randomId(); };
    session.tax = OrderTaxSettings::fromShopOptions(orderPaymentShopOptions());
    if (auto user = UserManager::instance().userAs<SignedInUser>()) {
        session.shopId = user->user().shopId;
        session.accountId = user->user().accountId;
        session.accountName = user->user().fullName.value_or(user->user().userName.value_or(QString()));
    }
    return session;
}

// The save road of the whole application: the processing queue and the cashier's code pool.
std::shared_ptr<SaveOrderHelper> orderPaymentSaver() {
    SaveOrderHelper::Environment save;
    auto queue = orderPaymentService<OrderProcessingService>();
    save.queue = queue.get();
    save.isCashier = [] { return CommonFunc::isCashier(); };
    save.showLoading = [] { ViewUtils::showLoading(); };
    save.closeLoading = [] { ViewUtils::closeLoading(); };
    // The code pool, the completed status and the direct road's upload (online orders, a split's
    // first half) as every saver of the application has them.
    SaveOrderHelper::bindContainerServices(save);
    // The queue must outlive every save that holds it.
    return std::shared_ptr<SaveOrderHelper>(new SaveOrderHelper(std::move(save)),
                                            [queue](SaveOrderHelper* helper) { delete helper; });
}

PaymentPrintOutcome orderPaymentOutcome(const PrintResult& result) {
    PaymentPrintOutcome out;
    out.type = result.type;
    out.printedItemIds = result.itemPrinted;
    out.failedItemIds = result.itemPrintFailed;
    return out;
}

// Free coroutines holding the saver by value: a page closed mid-save takes its environment
// with it, never the save in flight.
QCoro::Task<SaveOrderResult> orderPaymentSave(std::shared_ptr<SaveOrderHelper> saver, Order order,
                                              OrderProcessingPriority priority, OrderSource source,
                                              SaveOrderHelper::Options options) {
    co_return co_await saver->saveOrder(std::move(order), priority, source, options);
}

QCoro::Task<bool> orderPaymentSaveChanges(std::shared_ptr<SaveOrderHelper> saver, Order order) {
    const SaveOrderResult result =
        co_await saver->saveOrder(std::move(order), OrderProcessingPriority::ui, OrderSource::ui);
    co_return result.isSuccess;
}

QCoro::Task<void> orderPaymentOpenCashDrawer() {
    co_await Printing::i().openCashDrawer(CashDrawerReason::manual);
    if (auto system = orderPaymentService<SystemUseCase>()) co_await system->logOpenCashDrawer();
}

OrderPaymentEnvironment orderPaymentCheckoutEnvironment() {
    OrderPaymentEnvironment env;
    env.session = orderPaymentSession;
    env.moneyContext = [] {
        OrderMoneyContext context;
        context.shopOptions = orderPaymentShopOptions();
        context.numConfig = NumConfig::current();
        context.now = Clock::instance().now();
        context.unitById = [](std::int64_t unitId) -> std::optional<Unit> {
            auto units = orderPaymentService<UnitUseCase>();
            return units ? units->loadUnit(unitId) : std::nullopt;
        };
        return context;
    };
    env.shopOptions = orderPaymentShopOptions;
    env.assets = [] {
        auto assets = orderPaymentService<AssetUseCase>();
        return assets ? assets->getAllAssetsDB() : QList<Asset>();
    };
    env.denominations = []() -> QList<double> {
        auto settings = orderPaymentService<SettingUseCase>();
        if (!settings) return {};
        auto unit = settings->loadCurrencyUnitByUnit(orderPaymentShopOptions().currencyUnit);
        return unit ? unit->denominations() : QList<double>();
    };
    env.isCashier = [] { return CommonFunc::isCashier(); };
    // A handheld reaches the counter computer through the device link the application registers.
    if (auto link = orderPaymentService<CashierLink>()) env.cashierLink = link.get();
    env.canOrder = [] { return ShiftManager::instance().canOrder(); };
    env.newOrderStatusId = []() -> std::optional<std::int64_t> {
        auto orders = orderPaymentService<OrderUseCase>();
        return orders ? std::optional<std::int64_t>(orders->newOrderStatusId()) : std::nullopt;
    };
    env.completedStatusId = []() -> std::optional<std::int64_t> {
        auto orders = orderPaymentService<OrderUseCase>();
        auto status = orders ? orders->loadCompletedOrderStatus() : std::nullopt;
        return status ? std::optional(status->statusId) : std::nullopt;
    };
    env.saveOrder = [saver = orderPaymentSaver()](Order order, OrderProcessingPriority priority,
                                                  OrderSource source,
                                                  SaveOrderHelper::Options options) {
        return orderPaymentSave(saver, std::move(order), priority, source, options);
    };
    env.loadStoredOrder = [](const QString& localId) -> std::optional<Order> {
        auto orders = orderPaymentService<OrderUseCase>();
        return orders ? orders->loadOrder(localId) : std::nullopt;
    };
    // The bill and the tickets go to the shop's one print queue, which toasts each outcome.
    env.prints.print = [](Order order, TypePrint kind, std::optional<Json> qrData,
                          bool fromPayment) -> QCoro::Task<PaymentPrintOutcome> {
        PrintOrderOptions options;
        options.typePrint = kind;
        options.fromPayment = fromPayment;
        options.qrData = std::move(qrData);
        co_return orderPaymentOutcome(co_await Printing::i().print(std::move(order), options));
    };
    env.prints.printTicket = [](Order order) -> QCoro::Task<PaymentPrintOutcome> {
        co_return orderPaymentOutcome(co_await Printing::i().printTicket(std::move(order)));
    };
    env.askPartialPayment = [](double paid, double total, bool) -> QCoro::Task<bool> {
        ViewUtils::ConfirmDialogArgs args;
        args.message = NumberFormatUtils::format(paid) + QStringLiteral(" / ") +
                       NumberFormatUtils::format(total);
        const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(nullptr, args);
        co_return answer.value_or(false);
    };
    env.showToastError = [](const QString& message) { ViewUtils::showToastError(message); };
    env.showToastSuccess = [](const QString& message) { ViewUtils::showToastSuccess(message); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.log = [](const QString& line) { Log::d(line, QStringLiteral("checkout")); };
    env.providerPage = orderPaymentProviderPage();
    env.cardTerminal = orderPaymentCardTerminal();
    return env;
}

}  // namespace

void OrderPaymentPageEnvironment::setProviderPage(PaymentProviderPage* page) {
    orderPaymentProviderPage() = page;
}

void OrderPaymentPageEnvironment::setCardTerminal(CardTerminal* terminal) {
    orderPaymentCardTerminal() = terminal;
}

OrderPaymentPageEnvironment OrderPaymentPageEnvironment::standard() {
    OrderPaymentPageEnvironment env;
    env.checkout = orderPaymentCheckoutEnvironment;
    env.showOnCustomerDisplay = [](const Order& order) {
        OrderPaymentUtils::onUpdateOrderPaymentToSecondary(order);
    };
    env.addAdjustmentPanels = [](QVBoxLayout* column, OrderPaymentBloc* bloc, bool tablet,
                                 bool completes) {
        // The promotion chooser lands with the sales screens' pickers; until then the block
        // lists and removes what the order already carries.
        column->addWidget(new PaymentOrderPromotions(bloc, !completes, PaymentPromotionChoosers{}));
        if (!completes) return;
        PaymentAdjustmentAccess access = PaymentAdjustmentAccess::standard();
        access.tablet = tablet;
        column->addWidget(new PaymentMoneyAdjustment(bloc, std::move(access)));
    };
    // The customer display's payment mode joins when the display's channel does.
    env.lockTable = [](std::int64_t tableId) {
        if (auto locks = orderPaymentService<TableLockService>()) locks->setLocked(tableId);
    };
    env.afterSaveOrPay = [] {
        AutoAuthenticationService::instance().triggerAutoAuthenticationAfterSaveOrPay();
    };
    env.showInvoiceAfterPayment = [](QString localId) { return paymentShowInvoice(std::move(localId)); };
    env.findAssetByType = [](std::int64_t type) -> std::optional<Asset> {
        auto assets = orderPaymentService<AssetUseCase>();
        if (!assets) return std::nullopt;
        const QList<Asset> found = assets->loadAssetsByType(type);
        return found.isEmpty() ? std::nullopt : std::optional(found.first());
    };
    env.showToastError = [](const QString& message) { ViewUtils::showToastError(message); };
    env.showToastSuccess = [](const QString& message) { ViewUtils::showToastSuccess(message); };
    env.askKeepChanges = [](QWidget* page) -> QCoro::Task<std::optional<bool>> {
        ViewUtils::ConfirmDialogArgs args;
        args.title = S::current().exit();
        args.message = S::current().keepChangeOrder();
        args.noText = S::current().no();
        args.yesText = S::current().save();
        args.yesColor = AppColors::current().primary;
        co_return co_await ViewUtils::showConfirmDialog(page, args);
    };
    env.pickScanMode = [](QWidget* page, QList<OrderPaymentScanMode> modes) {
        return ScanModeDialog::show(page, std::move(modes));
    };
    env.canOrder = [] { return ShiftManager::instance().canOrder(); };
    env.saveOrderChanges = [saver = orderPaymentSaver()](Order order) {
        return orderPaymentSaveChanges(saver, std::move(order));
    };
    env.canOpenCashDrawer = [] { return PermissionExt::isGranted(Permission::quickOpenCashDrawer); };
    env.openCashDrawer = [] { runGuarded(orderPaymentOpenCashDrawer(), "checkout cash drawer"); };
    env.isGranted = [](const QString& key) {
        const auto permission = enumFromKey<Permission>(key);
        return permission && PermissionExt::isGranted(*permission);
    };
    env.discountCodeEnabled = [] { return SmartOtpGuard::isActionEnabled(SmartOtpAction::discountBill); };
    env.verifyDiscountCode = [](QWidget* context) {
        return SmartOtpGuard::verifyIfNeeded(context, SmartOtpAction::discountBill);
    };
    env.isLaundry = [] {
        const auto user = UserManager::instance().user();
        return user && user->businessAreas().value_or(0) == 8;
    };
    env.suggestNote = [](QWidget* context) {
        return SalesUtils::getSuggestionByUser(context, SuggestionEnum::billNote);
    };
    env.more = SCMoreActionEnvironment::standard();
    env.adjustment = SCMoreAdjustmentEnvironment::standard();
    env.customerPages = CartCustomerPages::applicationPages();
    return env;
}
