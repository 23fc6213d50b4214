#include "data/entities/order/order_status.h"
#include "order_detail/order_detail_bloc.h"

#include "common/bloc/stream_utils.h"
#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/models/num_config.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "domain/order/sync_order_result.h"
#include "domain/order_engine/merge_order_with_local.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_recalculation.h"
#include "domain/order_use_case.h"
#include "domain/setting_use_case.h"
#include "order_detail/order_detail_checkout.h"
#include "printing/image/print_preview_image.h"
#include "printing/printing/printing.h"
#include "return_order/order_record_saver.h"
#include "services/online_order_confirmation.h"
#include "services/save_order_helper.h"
#include "socket_manager/handheld_payloads.h"
#include "socket_manager/message_handler.h"

namespace {

std::shared_ptr<OrderUseCase> detailOrders() {
    return ServiceLocator::instance().get<OrderUseCase>();
}

QCoro::Task<SaveOrderResult> detailSave(std::shared_ptr<SaveOrderHelper> saver, Order order,
                                        OrderProcessingPriority priority, OrderSource source,
                                        bool online) {
    if (!saver) throw std::runtime_error("No order processing queue");
    SaveOrderHelper::Options options;
    options.onlineFlg = online;
    // The page's action lane owns the loading layer.
    options.handleLoading = false;
    co_return co_await saver->saveOrder(std::move(order), priority, source, options);
}

QCoro::Task<OrderDetailEnvironment::PrintOutcome> detailPrint(Order order, TypePrint kind) {
    PrintOrderOptions options;
    options.typePrint = kind;
    const PrintResult result = co_await Printing::i().print(std::move(order), options);
    co_return OrderDetailEnvironment::PrintOutcome{result.isSuccess(), result.itemPrinted};
}

QCoro::Task<OrderDetailEnvironment::PrintOutcome> detailPrintTicket(Order order) {
    const PrintResult result = co_await Printing::i().printTicket(std::move(order));
    co_return OrderDetailEnvironment::PrintOutcome{result.isSuccess(), result.itemPrinted};
}

QCoro::Task<OrderDetailEnvironment::CashierAnswer> detailSendToCashier(Order order) {
    using Answer = OrderDetailEnvironment::CashierAnswer;
    Answer answer;
    auto link = ServiceLocator::instance().getOrNull<MessageHandler>();
    if (!link) {
        answer.status = Answer::Status::notConnected;
        co_return answer;
    }
    const MessageResponse reply = co_await link->sendMessageToCashier(DataFromPDA::updateOrder(order));
    switch (reply.status) {
    case SocketStatus::success: answer.status = Answer::Status::success; break;
    case SocketStatus::timeout: answer.status = Answer::Status::timeout; break;
    case SocketStatus::notConnected: answer.status = Answer::Status::notConnected; break;
    default: answer.status = Answer::Status::failure; break;
    }
    answer.order = reply.order;
    answer.message = reply.message.value_or(QString());
    co_return answer;
}

QCoro::Task<bool> detailConfirmOnline(QString localId) {
    auto saver = OrderRecordSaver::create();
    OnlineOrderEnvironment env;
    env.saver = saver.get();
    env.getOrderDetailAndMergeLocal = [](QString id) {
        return detailOrders()->getOrderDetailAndMergeLocal(std::move(id));
    };
    env.newStatusId = []() -> std::optional<std::int64_t> {
        auto status = detailOrders()->loadNewOrderStatus();
        return status ? status->statusId : std::nullopt;
    };
    env.completedStatusId = []() -> std::optional<std::int64_t> {
        auto status = detailOrders()->loadCompletedOrderStatus();
        return status ? status->statusId : std::nullopt;
    };
    env.publishUpdatedOrder = [](const Order& order) {
        StreamUtils::addData(StreamType::updateExternalOrder, order);
    };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    co_return co_await OnlineOrderConfirmationService::confirmOrder(env, std::move(localId));
}

QCoro::Task<std::optional<QImage>> detailPreview(Order order, TypePrint kind) {
    QImage image = PrintPreviewImage::ofOrder(order, kind);
    if (image.isNull()) co_return std::nullopt;
    co_return image;
}

OrderMoneyContext detailMoneyContext() {
    OrderMoneyContext context;
    if (auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>()) {
        context.shopOptions = settings->getShopOptionsLocal();
    }
    context.numConfig = NumConfig::current();
    context.now = Clock::instance().now();
    return context;
}

}  // namespace

OrderDetailEnvironment OrderDetailEnvironment::standard() {
    OrderDetailEnvironment env;
    env.taxType = []() -> std::int64_t {
        auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
        return settings ? settings->getShopOptionsLocal().typeTaxCalculation : 1;
    };
    env.allStatuses = [] { return detailOrders()->loadAllOrderStatuses(); };
    env.preview = [](Order order, TypePrint kind) { return detailPreview(std::move(order), kind); };
    env.loadOrder = [](const QString& localId) { return detailOrders()->loadOrder(localId); };
    env.getOrderDetail = [](QString localId) {
        return detailOrders()->getOrderDetail(std::move(localId));
    };
    env.recalculate = [](const Order& order) { return ::recalculate(order, detailMoneyContext()); };
    env.save = [saver = OrderRecordSaver::create()](Order order, bool online) {
        return detailSave(saver, std::move(order), OrderProcessingPriority::ui, OrderSource::ui,
                          online);
    };
    env.storeHeldCopy = [saver = OrderRecordSaver::create()](Order order) {
        return detailSave(saver, std::move(order), OrderProcessingPriority::server,
                          OrderSource::server, false);
    };
    env.publishExternalOrder = [](const Order& order) {
        StreamUtils::addData(StreamType::updateExternalOrder, order);
    };
    env.cancelOrder = [](QString localId, QString reason, std::int64_t shopId) {
        return detailOrders()->cancelOrder(std::move(localId), std::move(reason), shopId);
    };
    env.print = [](Order order, TypePrint kind) { return detailPrint(std::move(order), kind); };
    env.printTicket = [](Order order) { return detailPrintTicket(std::move(order)); };
    env.isCashier = [] { return CommonFunc::isCashier(); };
    env.syncOrderComplete = [](Order order) {
        return detailOrders()->syncOrderComplete(std::move(order));
    };
    env.sendToCashier = [](Order order) { return detailSendToCashier(std::move(order)); };
    env.confirmOnline = [](QString localId) { return detailConfirmOnline(std::move(localId)); };
    env.checkPayment = [](Order order) -> QCoro::Task<bool> {
        // Asks the server for the order as it stands: paid there means paid.
        const Order server = co_await detailOrders()->getOrderDetail(order.localId);
        co_return server.paymentStatus == 2 || server.paymentStatus == 3;
    };
    env.openCheckout = [](Order order, bool online) {
        return OrderDetailCheckout::open(std::move(order), online);
    };
    env.logPrintBill = [](Order& order) { OrderDetailCheckout::logPrintBill(order); };
    env.checkPermission = [](Permission permission) { return PermissionExt::checkAndNoti(permission); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.toastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.logError = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}
