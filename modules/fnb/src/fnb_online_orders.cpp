#include "fnb_online_orders.h"

#include <QCoro/QCoroTask>

#include "common/bloc/stream_utils.h"
#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/root_navigator_actions.h"
#include "common/enums/permission.h"
#include "common/enums/screen_enums.h"
#include "common/di/service_locator.h"
#include "common/session/user_manager.h"
#include "common/utils/text_ref.h"
#include "data/app_preferences.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/order/order_status.h"
#include "data/entities/printing/print_option_dto.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/user/user.h"
#include "data/pref_keys.h"
#include "domain/order_use_case.h"
#include "common/session/permission_ext.h"
#include "domain/setting_use_case.h"
#include "domain/system_use_case.h"
#include "services/online_order_confirmation.h"
#include "services/push/push_noti_model.h"
#include "services/online_order_intake.h"
#include "services/order_ticket_printer.h"
#include "services/save_order_helper.h"

namespace {

template <class T>
std::shared_ptr<T> onlineService() {
    return ServiceLocator::instance().getOrNull<T>();
}

ShopOptions onlineShopOptions() {
    const auto settings = onlineService<SettingUseCase>();
    return settings ? settings->getShopOptionsLocal() : ShopOptions();
}

std::optional<std::int64_t> onlineStatusId(bool completed) {
    const auto orders = onlineService<OrderUseCase>();
    if (!orders) return std::nullopt;
    const auto status = completed ? orders->loadCompletedOrderStatus() : orders->loadNewOrderStatus();
    return status ? status->statusId : std::nullopt;
}

QCoro::Task<std::optional<MergeResult>> onlineMergeWithServer(QString localId) {
    const auto orders = onlineService<OrderUseCase>();
    if (!orders) co_return std::nullopt;
    co_return co_await orders->getOrderDetailAndMergeLocal(std::move(localId));
}

QCoro::Task<std::optional<Order>> onlineServerOrder(QString orderId) {
    const auto orders = onlineService<OrderUseCase>();
    if (!orders) co_return std::nullopt;
    Order order = co_await orders->getOrderDetail(std::move(orderId));
    co_return order;
}

QCoro::Task<bool> onlineAskCompleteOrder() {
    QWidget* context = CommonFunc::rootNavigatorWidget();
    if (!context) co_return false;
    ViewUtils::ConfirmDialogArgs args;
    args.title = Texts::text(TextRef{"notification", "Thông báo"});
    args.message = Texts::text(
        TextRef{"doYouWantToCompleteOrder", "Bạn có muốn hoàn thành đơn hàng này không?"});
    args.noText = Texts::text(TextRef{"ignore", "Bỏ qua"});
    args.yesText = Texts::text(TextRef{"completeOrder", "Hoàn thành đơn"});
    const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(context, std::move(args));
    co_return answer.value_or(false);
}

OnlineOrderEnvironment makeOnlineOrderEnvironment(SaveOrderHelper* saver, OrderTicketPrinter* printer) {
    OnlineOrderEnvironment env;
    env.saver = saver;
    env.printer = printer;
    env.getOrderDetailAndMergeLocal = [](QString id) { return onlineMergeWithServer(std::move(id)); };
    env.newStatusId = [] { return onlineStatusId(false); };
    env.completedStatusId = [] { return onlineStatusId(true); };
    env.orderStatusAutomation = [] { return onlineShopOptions().orderStatusAutomation; };
    env.externalPrintSetting = [] { return onlineShopOptions().externalPrintSetting; };
    env.printKitchenSum = [] {
        return PrintOptionDto::parseJsonToObject(onlineShopOptions().printOption).printKitchenSum == 1;
    };
    env.saleChannelAutoAccept = [](std::int64_t channelId) -> std::optional<bool> {
        const auto settings = onlineService<SettingUseCase>();
        const auto channel = settings ? settings->loadSaleChannelById(channelId) : std::nullopt;
        if (!channel) return std::nullopt;
        return channel->autoAcceptOrder == 1;
    };
    env.mayPrintTemporaryBill = [] { return PermissionExt::checkAndNoti(Permission::printTemporaryBill); };
    env.askCompleteOrder = [] { return onlineAskCompleteOrder(); };
    env.processExternalOrderNotification = [](const QString& orderId) {
        if (const auto system = onlineService<SystemUseCase>()) system->processExternalOrderNotification(orderId);
    };
    env.publishUpdatedOrder = [](const Order& order) {
        StreamUtils::addData(StreamType::updateExternalOrder, order);
    };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.cashier = [] {
        std::pair<QString, QString> cashier;
        if (const auto user = UserManager::instance().userAs<User>()) {
            cashier.first = QString::number(user->accountId);
            cashier.second = user->fullName.value_or(QString());
        }
        return cashier;
    };
    return env;
}

}  // namespace

FnbOnlineOrders::FnbOnlineOrders()
    : saver(onlineService<SaveOrderHelper>()),
      printer(onlineService<OrderTicketPrinter>()),
      online(makeOnlineOrderEnvironment(saver.get(), printer.get())) {
    intake.online = &online;
    intake.loadOrder = [](const QString& localId) -> std::optional<Order> {
        const auto orders = onlineService<OrderUseCase>();
        return orders ? orders->loadOrder(localId) : std::nullopt;
    };
    intake.getOrderDetail = [](QString orderId) { return onlineServerOrder(std::move(orderId)); };
    intake.isSignedIn = [] {
        const auto prefs = onlineService<AppPreferences>();
        return prefs && !prefs->getString(QString::fromLatin1(PrefKeys::kAccessToken))
                             .value_or(QString())
                             .isEmpty();
    };
    intake.pushOptions = [] {
        const auto prefs = onlineService<AppPreferences>();
        return prefs ? prefs->getStringList(QString::fromLatin1(PrefKeys::kPushOptions))
                           .value_or(QStringList())
                     : QStringList();
    };
    intake.pushNeedsNotice = [pushOptions = intake.pushOptions](const Json& message, bool completed) {
        QList<std::int64_t> options;
        for (const QString& option : pushOptions()) {
            bool ok = false;
            const std::int64_t value = option.trimmed().toLongLong(&ok);
            if (ok) options << value;
        }
        return PushNotiModel::fromJson(message).needSaveExternalOrder(completed, options);
    };
    intake.insertNotification = [](const ExternalOrderNotification& notice) {
        if (const auto system = onlineService<SystemUseCase>()) system->insertExternalOrderNotification(notice);
    };
    intake.publishReceived = [](const ExternalOrderNotification& notice) {
        StreamUtils::addData(StreamType::receiveExternalOrder, notice);
    };
    intake.nowMs = [] { return Clock::instance().nowMs(); };
}

std::shared_ptr<const FnbOnlineOrders> fnbOnlineOrders() {
    return std::make_shared<const FnbOnlineOrders>();
}
