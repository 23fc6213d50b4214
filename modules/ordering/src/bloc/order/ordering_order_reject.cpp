// Rejecting the lines of an online order that still wait for confirmation, and releasing the
// promotion codes an abandoned edit locked.

#include <QCoro/QCoroTask>

#include <exception>

#include "common/bloc/stream_utils.h"
#include "common/enums/screen_enums.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "ordering/order/ordering_order_bloc.h"
#include "bloc/order/ordering_operation_lane.h"

namespace {

const QString kOrderingRejectDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A line the shop has not confirmed yet: status 0 or 1 and not marked invalid.
bool orderingRejectIsPending(const OrderItem& line) {
    const std::int64_t status = line.status.value_or(-1);
    return (status == 0 || status == 1) && line.orderProductInvalid.value_or(0) == 0;
}

}  // namespace

// The save runs on a clone while the cashier may go on editing; what comes back is merged into
// the order as it is then (the rejected lines take the stored version, edits made meanwhile
// stay), instead of replacing it with the clone that was saved.
QCoro::Task<void> OrderingOrderBloc::onRejectOrderItemPending(const OnRejectOrderItemPending&,
                                                              Emit& emitter) {
    OperationLane lane(operationBusy_);
    if (!lane.entered() || !shiftGate()) co_return;
    const Order before = state().order().clone();
    Order clone = before.clone();
    const OrderSession who = session();
    const QString now = who.now.toString(kOrderingRejectDateFormat);
    std::vector<OrderItem> rejected;
    for (OrderItem& line : clone.orderItems.edit()) {
        if (!orderingRejectIsPending(line)) continue;
        line.status = 5;
        line.orderProductVersionCode += 1;
        line.lastUpdate = line.lastUpdateLocal = now;
        rejected.push_back(line);
    }
    if (rejected.empty()) co_return;  // nothing waits for confirmation: nothing to save
    for (const OrderItem& line : rejected) OrderLoggingService::cancelItem(clone, who, line);
    clone.versionCode += 1;
    clone.synFlag = 1;
    clone.lastUpdate = clone.lastUpdateLocal = now;
    clone = recalculated(clone);

    showLoading();
    try {
        const SaveOrderResult result = co_await queueSave(clone, 0, true);
        if (!result.isSuccess || !result.order) {
            toastSaveFailure(result);
        } else if (!isClosed()) {
            const Order stored = *result.order;
            const Order merged = StoredOrderMerge::merge(state().order(), before, stored);
            const ApplyPromotionResult pass = autoApplyPromotion(
                merged, state().appliedPromotions, state().customer, state().offAutoIds);
            ObjectState<Order> holder = state().orderState.update(
                [&](const std::shared_ptr<Order>&) { return std::make_shared<Order>(pass.order); });
            emitAfterPass(emitter, std::move(holder), pass);
            // The store holds the rejection now: it is no change of this screen's any more.
            baseline_ = stored.clone();
            restartHourlyTimer(state().order());
            if (OrderInfoExt::isExternalOrder(state().order()))
                StreamUtils::addData(StreamType::updateExternalOrder, state().order());
        }
    } catch (...) {
        reportFailure(std::current_exception());
    }
    closeLoading();
}

QCoro::Task<void> OrderingOrderBloc::unlockPromotionCodesOnDiscard() {
    if (!env_.unlockCodesOnDiscard) co_return;
    showLoading();
    const std::vector<Promotion> baselinePromotions =
        baseline_ ? promotionsAppliedFrom(*baseline_) : std::vector<Promotion>{};
    const QSet<QString> released(releasedCodes_.begin(), releasedCodes_.end());
    QSet<QString> keys;
    try {
        keys = co_await env_.unlockCodesOnDiscard(state().appliedPromotions, state().order(),
                                                  state().customer, released, baselinePromotions,
                                                  baseline_);
    } catch (...) {
        // The release never throws by contract; a stand-in that does must not keep the overlay.
        onError(std::current_exception());
    }
    for (const QString& key : keys) releasedCodes_.insert(key);
    closeLoading();
}

double OrderingOrderBloc::totalGiftItems(const Promotion& promotion) const {
    if (!env_.promotions || !env_.moneyContext) return 0;
    const OrderMoneyContext money = env_.moneyContext();
    const OrderSession who = session();
    const PromotionEngineContext context{money, who, *env_.promotions};
    return PromotionHelper::calculateTotalGiftItems(context, promotion, state().order(),
                                                    state().appliedPromotions);
}
