// The delivery order machine bound to the application's services.

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/models/num_config.h"
#include "common/session/common_func.h"
#include "common/utils/local_ids.h"
#include "common/session/permission_ext.h"
#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"
#include "data/entities/user/user.h"
#include "common/utils/number_format_utils.h"
#include "delivery/delivery_wiring.h"
#include "delivery/ordering_delivery_bloc.h"
#include "domain/asset_use_case.h"
#include "domain/location_use_case.h"
#include "domain/order_use_case.h"
#include "domain/setting_use_case.h"
#include "draftor/draft_box.h"
#include "draftor/draftor.h"
#include "printing/printing/printing.h"
#include "resources/s.h"
#include "services/stock/product_stock_service.h"

namespace {

const QString kDeliveryTakenPaymentKey = QStringLiteral("OrderingDeliveryBloc.takenPayment");

PaymentProviderPage*& deliveryProviderPage() {
    static PaymentProviderPage* page = nullptr;
    return page;
}

CardTerminal*& deliveryCardTerminal() {
    static CardTerminal* terminal = nullptr;
    return terminal;
}

DraftBox* deliveryDraftBox() {
    DraftBox& box = Draftor::instance().box();
    return box.isOpen() ? &box : nullptr;
}

ShopOptions deliveryShopOptions() {
    auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
    return settings ? settings->getShopOptionsLocal() : ShopOptions{};
}

}  // namespace

void DeliveryWiring::setPaymentPorts(PaymentProviderPage* page, CardTerminal* terminal) {
    deliveryProviderPage() = page;
    deliveryCardTerminal() = terminal;
}

OrderingDeliveryEnvironment OrderingDeliveryEnvironment::standard() {
    OrderingDeliveryEnvironment env;
    auto& locator = ServiceLocator::instance();
    auto orders = locator.getOrNull<OrderUseCase>();
    auto assets = locator.getOrNull<AssetUseCase>();
    env.session = [] {
        OrderSession session;
        session.shopId = CommonFunc::getShopId();
        session.accountId = CommonFunc::getAccountId().value_or(0);
        if (auto user = UserManager::instance().userAs<SignedInUser>())
            session.accountName = user->user().fullName.value_or(user->user().userName.value_or(QString()));
        session.tax = OrderTaxSettings::fromShopOptions(deliveryShopOptions());
        session.now = Clock::instance().now();
        session.newLocalId = [] { return CommonFunc::randomId(); };
        session.newCodePart = [](const QString& seed) { return CommonFunc::generateRandomId(seed); };
        return session;
    };
    env.moneyContext = [] {
        OrderMoneyContext context;
        context.shopOptions = deliveryShopOptions();
        context.numConfig = NumConfig::current();
        context.now = Clock::instance().now();
        return context;
    };
    env.canOrder = [] { return ShiftManager::instance().canOrder(); };
    env.checkAndNoti = [](Permission p) { return PermissionExt::checkAndNoti(p); };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.showToastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    if (orders) env.newOrderStatusId = [orders] { return std::optional<std::int64_t>(orders->newOrderStatusId()); };
    if (assets) {
        env.assets = [assets] {
            const QList<Asset> all = assets->getAllAssetsDB();
            return std::vector<Asset>(all.begin(), all.end());
        };
    }
    if (auto helper = locator.getOrNull<SaveOrderHelper>()) {
        env.saveOrder = [helper](Order order, bool online) {
            SaveOrderHelper::Options options;
            options.onlineFlg = online;
            return helper->saveOrder(std::move(order), OrderProcessingPriority::ui, OrderSource::ui, options);
        };
    }
    env.providerPage = deliveryProviderPage();
    env.cardTerminal = deliveryCardTerminal();
    env.askPartialPayment = [](double paid, double total) -> QCoro::Task<bool> {
        ViewUtils::ConfirmDialogArgs args;
        args.message = NumberFormatUtils::format(paid) + QStringLiteral(" / ") + NumberFormatUtils::format(total);
        const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(nullptr, args);
        co_return answer.value_or(false);
    };
    env.askDebit = [](QString name, double amount) -> QCoro::Task<bool> {
        ViewUtils::ConfirmDialogArgs args;
        args.message = name + QStringLiteral(": ") + NumberFormatUtils::format(amount);
        const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(nullptr, args);
        co_return answer.value_or(false);
    };
    env.print = [](Order order, TypePrint kind, std::optional<Json> qrData) {
        PrintOrderOptions options;
        options.typePrint = kind;
        options.fromPayment = true;
        options.qrData = std::move(qrData);
        Printing::i().print(std::move(order), options);
    };
    env.commitStock = [](std::map<std::int64_t, double> changes, bool savedFlg) {
        if (auto stock = ServiceLocator::instance().getOrNull<ProductStockService>())
            stock->batchUpdate(std::move(changes), savedFlg);
    };
    env.keepTakenPayment = [](const Json& record) {
        if (DraftBox* box = deliveryDraftBox()) box->put(kDeliveryTakenPaymentKey, record);
    };
    env.loadTakenPayment = []() -> std::optional<Json> {
        DraftBox* box = deliveryDraftBox();
        return box ? box->get(kDeliveryTakenPaymentKey) : std::nullopt;
    };
    env.clearTakenPayment = [] {
        if (DraftBox* box = deliveryDraftBox()) box->removeMany({kDeliveryTakenPaymentKey});
    };
    if (auto locations = locator.getOrNull<LocationUseCase>()) {
        env.addressAutocomplete = [locations](Json map) { return locations->getAddressAutocomplete(std::move(map)); };
    }
    env.now = [] { return Clock::instance().now(); };
    return env;
}
