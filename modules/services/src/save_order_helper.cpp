#include "services/save_order_helper.h"

#include "common/di/service_locator.h"
#include "domain/order_engine/order_code_pool.h"
#include "domain/order_use_case.h"

#include <QCoro/QCoroTask>

#include "common/session/common_func.h"
#include "common/utils/text_ref.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_status.h"

namespace order_saving_detail {

// Closes the loading layer on every way out of the direct road, errors included.
class SaveLoadingScope {
public:
    SaveLoadingScope(const SaveOrderHelper::Environment& env, bool active)
        : close_(active ? env.closeLoading : std::function<void()>()) {
        if (active && env.showLoading) env.showLoading();
    }
    ~SaveLoadingScope() {
        if (close_) close_();
    }
    SaveLoadingScope(const SaveLoadingScope&) = delete;
    SaveLoadingScope& operator=(const SaveLoadingScope&) = delete;

private:
    std::function<void()> close_;
};

}  // namespace order_saving_detail

namespace {

QString saveText(const char* key, const char* vi) {
    return Texts::text(TextRef{key, vi});
}

QString saveSyncFailedText() {
    return saveText("orderSyncFailed", "Lỗi đồng bộ đơn hàng");
}


// The failure of a queue job: its merge refusal's message and order when it has them.
SaveOrderResult saveFailureOf(const ProcessResult& result) {
    QString message = saveText("errorHasOccurred", "Đã có lỗi xảy ra");
    std::optional<Order> shown;
    if (result.mergeResult) {
        if (result.mergeResult->message) message = *result.mergeResult->message;
        shown = result.mergeResult->order;
    }
    return SaveOrderResult::failure(message, std::move(shown));
}

}  // namespace

SaveOrderHelper::SaveOrderHelper(Environment environment) : env_(std::move(environment)) {
    if (!env_.isCashier) env_.isCashier = [] { return CommonFunc::isCashier(); };
}

QCoro::Task<SaveOrderResult> SaveOrderHelper::saveOrder(Order order,
                                                        OrderProcessingPriority priority,
                                                        OrderSource source) {
    co_return co_await saveOrder(std::move(order), priority, source, Options{});
}

QCoro::Task<SaveOrderResult> SaveOrderHelper::saveOrder(Order order,
                                                        OrderProcessingPriority priority,
                                                        OrderSource source, Options options) {
    if (options.onlineFlg) co_return co_await syncDirectly(std::move(order), options);
    co_return co_await addToQueue(std::move(order), priority, source, options);
}

QCoro::Task<SaveOrderResult> SaveOrderHelper::addToQueue(Order order,
                                                         OrderProcessingPriority priority,
                                                         OrderSource source, Options options) {
    ProcessResult result = co_await env_.queue->addOrder(
        std::move(order), priority, source, options.needPublishEInvoice, options.syncDelay);
    if (result.isSuccess && result.mergeResult) {
        co_return SaveOrderResult::success(result.mergeResult->order);
    }
    co_return saveFailureOf(result);
}

QCoro::Task<std::optional<QString>> SaveOrderHelper::acquireCodeForOrder() {
    if (env_.isCashier()) co_return env_.acquireCode ? env_.acquireCode() : QString();
    if (!env_.requestCodeFromCashier) co_return std::nullopt;
    co_return co_await env_.requestCodeFromCashier();
}

void SaveOrderHelper::returnCode(const QString& code) {
    if (env_.isCashier()) {
        if (env_.returnCode) env_.returnCode(code);
    } else if (env_.sendCodeBackToCashier) {
        env_.sendCodeBackToCashier(code);
    }
}

QCoro::Task<SaveOrderResult> SaveOrderHelper::syncDirectly(Order order, Options options) {
    order_saving_detail::SaveLoadingScope loading(env_, options.handleLoading);
    Order copy = order.clone();

    std::optional<QString> acquired;
    if (copy.returnFlag != 1 && copy.code.value_or(QString()).isEmpty()) {
        acquired = co_await acquireCodeForOrder();
        if (!acquired) {
            co_return SaveOrderResult::failure(
                saveText("cannotGetOrderCode", "Không thể lấy mã đơn hàng"));
        }
        copy.code = *acquired;
    }

    if (options.needPublishEInvoice && env_.publishEInvoice) co_await env_.publishEInvoice(copy);

    if (!OrderInfoExt::isCompleted(copy) && env_.completedStatusId) {
        const auto completed = env_.completedStatusId();
        if (completed && copy.status == completed) {
            BillInfoValues values;
            values.isCompleted = Wrapped<bool>::of(true);
            OrderBillInfoExt::setBillInfoValue(copy, values);
        }
    }

    // An error here leaves the code with the order: whether the server took it is unknown.
    DirectUploadOutcome upload = co_await env_.syncOrderDirectly(copy);

    if (upload.isSuccess) {
        // An acceptance without the server's copy stores the copy that was sent, as uploaded.
        Order fromServer = upload.order ? std::move(*upload.order) : copy.clone();
        if (!upload.order) fromServer.setSyncFlag(SyncFlag::synced);
        fromServer.sellerTaxCode = copy.sellerTaxCode;
        fromServer.invoiceNo = copy.invoiceNo;
        fromServer.searchKey = copy.searchKey;
        fromServer.urlLookup = copy.urlLookup;
        fromServer.codeOfTax = copy.codeOfTax;
        const QList<Json> prepaidCards = fromServer.prepaidCards;
        ProcessResult stored = co_await env_.queue->addOrder(
            std::move(fromServer), OrderProcessingPriority::saveSyncResult, OrderSource::server);
        if (!OrderInfoExt::isPending(copy) && env_.processExternalOrderNotification) {
            env_.processExternalOrderNotification(copy.localId);
        }
        if (!stored.isSuccess || !stored.mergeResult) {
            // The server holds the order (and its code); only the local copy was not replaced.
            co_return saveFailureOf(stored);
        }
        Order saved = stored.mergeResult->order;
        saved.prepaidCards = prepaidCards;
        co_return SaveOrderResult::success(std::move(saved), upload.prepaidCardIssuanceStatus);
    }

    const bool keepsCode = upload.isOldVersion && upload.order.has_value();
    if (acquired && !acquired->isEmpty() && upload.definiteRefusal && !keepsCode) {
        returnCode(*acquired);
    }
    const QString message =
        upload.message && !upload.message->isEmpty() ? *upload.message : saveSyncFailedText();
    if (upload.isOldVersion) co_return SaveOrderResult::oldVersion(message, upload.order);
    co_return SaveOrderResult::failure(message, upload.order);
}

namespace {

// Holds the use case by value: a saver may go while an upload is in flight.
QCoro::Task<DirectUploadOutcome> uploadThroughOrderUseCase(std::shared_ptr<OrderUseCase> orders,
                                                           Order order) {
    SyncOrderResult answer = co_await orders->syncOrderDirectly(std::move(order));
    DirectUploadOutcome out;
    out.isSuccess = answer.isSuccess;
    out.order = std::move(answer.order);
    out.isOldVersion = answer.isOldVersion;
    out.message = answer.message;
    out.prepaidCardIssuanceStatus = answer.prepaidCardIssuanceStatus;
    // The server answered; a transport failure throws instead and leaves the code with the order.
    out.definiteRefusal = !answer.isSuccess;
    co_return out;
}

}  // namespace

void SaveOrderHelper::bindContainerServices(Environment& env) {
    if (!env.acquireCode) {
        env.acquireCode = [] {
            auto pool = ServiceLocator::instance().getOrNull<OrderCodePool>();
            return pool ? pool->acquireCode() : QString();
        };
    }
    if (!env.returnCode) {
        env.returnCode = [](const QString& code) {
            if (auto pool = ServiceLocator::instance().getOrNull<OrderCodePool>()) pool->returnCode(code);
        };
    }
    if (!env.completedStatusId) {
        env.completedStatusId = []() -> std::optional<std::int64_t> {
            auto orders = ServiceLocator::instance().getOrNull<OrderUseCase>();
            auto status = orders ? orders->loadCompletedOrderStatus() : std::nullopt;
            return status ? status->statusId : std::nullopt;
        };
    }
    if (!env.syncOrderDirectly) {
        env.syncOrderDirectly = [](Order order) -> QCoro::Task<DirectUploadOutcome> {
            return uploadThroughOrderUseCase(ServiceLocator::instance().get<OrderUseCase>(),
                                             std::move(order));
        };
    }
}
