// The handlers that change values of the whole order, and the table operations.

#include <QCoro/QCoroTask>

#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/promotion/promotion_results.h"
#include "ordering/order/ordering_order_bloc.h"
#include "bloc/order/ordering_operation_lane.h"
#include "resources/s.h"


void OrderingOrderBloc::onToggleSplitItem(const OnToggleSplitItem& event, Emit& emitter) {
    OrderingOrderState::Changes changes;
    changes.isSplitItem = event.value;
    emitter(state().copyWith(std::move(changes)));
    drafts_.saveToDraft(QStringLiteral("isSplitItem"), event.value);
}

void OrderingOrderBloc::onChangeTableInfo(const OnChangeTableInfo& event, Emit& emitter) {
    OrderingOrderState::Changes changes;
    changes.orderState = changeOrder([&](Order& order) {
        order.areaId = event.table.areaId;
        order.areaName = event.table.areaName;
        order.tableId = event.table.tableId;
        order.tableName = event.table.name;
        return true;
    });
    emitter(state().copyWith(std::move(changes)));
}

void OrderingOrderBloc::onChangeShiftInfo(const OnChangeShiftInfo&, Emit& emitter) {
    const OrderSession who = session();
    OrderingOrderState::Changes changes;
    changes.orderState = changeOrder([&](Order& order) {
        order.shiftId = who.shift ? who.shift->id : std::nullopt;
        order.shiftName = who.shift ? std::optional<QString>(who.shift->name) : std::nullopt;
        order.shiftLocalId = who.shift ? who.shift->localId : std::nullopt;
        return true;
    });
    emitter(state().copyWith(std::move(changes)));
}

void OrderingOrderBloc::onChangeOrderNote(const OnChangeOrderNote& event, Emit& emitter) {
    const QString oldNote = state().order().note.value_or(QString());
    const QString newNote = event.note.value_or(QString());
    OrderingOrderState::Changes changes;
    changes.rebuildSummary = true;
    if (oldNote != newNote) {
        const OrderSession who = session();
        changes.orderState = changeOrder([&](Order& order) {
            OrderLoggingService::changeNote(order, who, oldNote, newNote);
            order.note = event.note;
            return true;
        });
    }
    emitter(state().copyWith(std::move(changes)));
}

void OrderingOrderBloc::onChangeNumberCustomers(const OnChangeNumberCustomers& event,
                                                Emit& emitter) {
    OrderingOrderState::Changes changes;
    changes.orderState = changeOrder([&](Order& order) {
        order.personNum = event.personNum;
        return true;
    });
    changes.rebuildCustomersNum = true;
    emitter(state().copyWith(std::move(changes)));
}

void OrderingOrderBloc::onChangeOrderTax(const OnChangeOrderTax& event, Emit& emitter) {
    // The tax changes what the customer pays: the handler holds to the edit rule itself.
    if (!mayEditOrder()) return;
    const OrderSession who = session();
    OrderingOrderState::Changes changes;
    changes.orderState = changeOrder([&](Order& order) {
        order.taxPercent = event.taxPercent;
        order = recalculated(order);
        OrderLoggingService::changeTax(order, who, event.taxPercent);
        return true;
    });
    changes.rebuildSummary = changes.rebuildActions = true;
    emitter(state().copyWith(std::move(changes)));
}

void OrderingOrderBloc::onChangeCustomer(const OnChangeCustomer& event, Emit& emitter) {
    if (OrderInfoExt::isExternalOrder(state().order())) return;
    const OrderSession who = session();
    std::optional<ApplyPromotionResult> pass;
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        OrderLoggingService::changeCustomer(
            order, who, event.customer ? event.customer->name : QString(),
            event.customer ? std::optional<std::int64_t>(event.customer->id) : std::nullopt,
            order.customerName.value_or(QString()), order.customerId);
        order.customerId = event.customer ? std::optional<std::int64_t>(event.customer->id)
                                          : std::nullopt;
        order.customerName = event.customer ? std::optional<QString>(event.customer->name)
                                            : std::nullopt;
        order.customeEmail = event.customer ? event.customer->email : std::nullopt;
        order.customerPhoneNumber = event.customer ? event.customer->phoneNumber : std::nullopt;
        order.customerAddress = event.customer ? event.customer->address : std::nullopt;
        pass = autoApplyPromotion(order, state().appliedPromotions, event.customer,
                                  state().offAutoIds);
        order = pass->order;
        return true;
    });
    OrderingOrderState::Changes changes;
    changes.orderState = std::move(holder);
    changes.customer = event.customer;
    changes.appliedPromotions = pass->appliedPromotions;
    changes.freeGiftPromotions = pass->freeGiftPromotions;
    changes.spcbPromotions = pass->spcbPromotions;
    changes.rebuildItems = changes.rebuildSummary = changes.rebuildActions =
        changes.rebuildFreeGift = true;
    emitter(state().copyWith(std::move(changes)));
    drafts_.saveToDraft(QStringLiteral("customer"),
                        event.customer ? event.customer->toJson() : Json(nullptr));
}

QCoro::Task<void> OrderingOrderBloc::onMergeToOrder(const OnMergeToOrder& eventRef, Emit&) {
    const OnMergeToOrder event = eventRef;
    OperationLane lane(operationBusy_);
    if (!lane.entered() || !shiftGate() || !env_.mergeTable) co_return;
    reflex_->stopWatching();
    const OrderTableOperationResult result =
        co_await env_.mergeTable(state().order().clone(), event.target, event.print);
    if (isClosed()) co_return;
    if (result.success) {
        if (env_.showToastSuccess) env_.showToastSuccess(S::current().mergeTableSuccess());
        if (event.onSuccess) event.onSuccess();
        co_return;
    }
    reflex_->startWatching(state().order().localId);
    if (env_.showToastError)
        env_.showToastError(result.message.isEmpty() ? S::current().mergeTableFailed()
                                                     : result.message);
}

QCoro::Task<void> OrderingOrderBloc::onMoveToTable(const OnMoveToTable& eventRef, Emit&) {
    const OnMoveToTable event = eventRef;
    OperationLane lane(operationBusy_);
    if (!lane.entered() || !shiftGate() || !env_.moveTable) co_return;
    backup_ = state();
    backup_->orderState = backup_->orderState.makeCopy(
        [](const Order& order) { return std::make_shared<Order>(order.clone()); });
    reflex_->stopWatching();
    const OrderTableOperationResult result =
        co_await env_.moveTable(state().order().clone(), event.table, event.print);
    if (isClosed()) co_return;
    if (result.success) {
        if (env_.showToastSuccess) env_.showToastSuccess(S::current().moveTableSuccess());
        if (savedCallback) savedCallback();
        co_return;
    }
    // The order stayed where it was: a later failed save must not roll back to this copy and drop
    // every edit made since.
    backup_.reset();
    if (env_.showToastError)
        env_.showToastError(result.message.isEmpty() ? S::current().moveTableFailed()
                                                     : result.message);
    reflex_->startWatching(state().order().localId);
}

namespace {

// The one manual entry the adjustment editor describes; none for a value of 0 or less.
std::optional<DischargeDto> orderSettingsEntry(const OrderAdjustmentValue& config, bool discount) {
    if (!(config.value > 0)) return std::nullopt;
    DischargeDto entry;
    entry.type = DischargeDto::kManualType;
    entry.isPercent = config.isPercent;
    entry.percent = config.isPercent ? config.value : 0;
    entry.price = config.isPercent ? 0 : config.value;
    entry.priceBeforeTax = entry.price;
    entry.reason = config.reason;
    entry.applyOnOriginalPriceFlg = discount && config.afterFlg ? 0 : 1;
    return entry;
}

}  // namespace

void OrderingOrderBloc::changeAdjustment(bool discount,
                                         const std::optional<OrderAdjustmentValue>& config,
                                         const std::optional<std::vector<DischargeDto>>& entries,
                                         Emit& emitter) {
    // Discounts and surcharges change what the customer pays: the edit rule holds here too.
    if (!mayEditOrder()) return;
    QList<DischargeDto> list;
    if (config) {
        if (std::optional<DischargeDto> entry = orderSettingsEntry(*config, discount))
            list.push_back(*entry);
    } else if (entries) {
        list = QList<DischargeDto>(entries->begin(), entries->end());
    }
    const OrderSession who = session();
    OrderingOrderState::Changes changes;
    changes.orderState = changeOrder([&](Order& order) {
        OrderLoggingService::changeOrderDiscountSurcharge(
            order, who, std::vector<DischargeDto>(list.begin(), list.end()), discount);
        if (discount) OrderExtraDiscountSurchargeExt::addExtraDiscounts(order, list, true);
        else OrderExtraDiscountSurchargeExt::addExtraSurcharges(order, list);
        order = recalculated(order);
        return true;
    });
    changes.rebuildSummary = changes.rebuildActions = true;
    emitter(state().copyWith(std::move(changes)));
}

void OrderingOrderBloc::deleteAdjustment(bool discount, const DischargeDto& gone, Emit& emitter) {
    if (!mayEditOrder()) return;
    const OrderSession who = session();
    OrderingOrderState::Changes changes;
    changes.orderState = changeOrder([&](Order& order) {
        QList<DischargeDto> list = discount
                                       ? OrderExtraDiscountSurchargeExt::getExtraDiscounts(order)
                                       : OrderExtraDiscountSurchargeExt::getExtraSurcharges(order);
        list.removeIf([&](const DischargeDto& entry) {
            return entry.localId == gone.localId && entry.percent == gone.percent &&
                   entry.price == gone.price;
        });
        if (discount) OrderExtraDiscountSurchargeExt::setExtraDiscounts(order, list);
        else OrderExtraDiscountSurchargeExt::setExtraSurcharges(order, list);
        OrderLoggingService::removeOrderDiscountSurcharge(order, who, gone, discount);
        order = recalculated(order);
        return true;
    });
    changes.rebuildSummary = changes.rebuildActions = true;
    emitter(state().copyWith(std::move(changes)));
}

void OrderingOrderBloc::onChangeOrderDiscount(const OnChangeOrderDiscount& event, Emit& emitter) {
    changeAdjustment(true, event.config, event.entries, emitter);
}

void OrderingOrderBloc::onChangeOrderSurcharge(const OnChangeOrderSurcharge& event,
                                               Emit& emitter) {
    changeAdjustment(false, event.config, event.entries, emitter);
}

void OrderingOrderBloc::onDeleteOrderDiscount(const OnDeleteOrderDiscount& event, Emit& emitter) {
    deleteAdjustment(true, event.entry, emitter);
}

void OrderingOrderBloc::onDeleteOrderSurcharge(const OnDeleteOrderSurcharge& event,
                                               Emit& emitter) {
    deleteAdjustment(false, event.entry, emitter);
}

void OrderingOrderBloc::onToggleTakeAway(const OnToggleTakeAway&, Emit& emitter) {
    // Both values mark the order as taken at the counter, as the screens have always done.
    OrderingOrderState::Changes changes;
    changes.orderState = changeOrder([](Order& order) {
        OrderOriginExt::setAtShop(order);
        return true;
    });
    changes.rebuildActions = true;
    emitter(state().copyWith(std::move(changes)));
}

void OrderingOrderBloc::onSetWaitingPager(const OnSetWaitingPager& event, Emit& emitter) {
    if (!shiftGate()) return;
    OrderingOrderState::Changes changes;
    changes.orderState = changeOrder([&](Order& order) {
        order.tableName = event.pager;
        order.tableId = event.tableId;
        return true;
    });
    emitter(state().copyWith(std::move(changes)));
    if (event.onDone) event.onDone();
}

void OrderingOrderBloc::onUpdatePickupDate(const OnUpdatePickupDate& event, Emit& emitter) {
    OrderingOrderState::Changes changes;
    changes.orderState = changeOrder([&](Order& order) {
        BillInfoValues values;
        values.pickupDate = Wrapped<QDateTime>::of(event.pickupDate);
        OrderBillInfoExt::setBillInfoValue(order, values);
        return true;
    });
    changes.pickupDate = std::optional<QDateTime>(event.pickupDate);
    emitter(state().copyWith(std::move(changes)));
}

void OrderingOrderBloc::onChangeBookingTime(const OnChangeBookingTime& event, Emit& emitter) {
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    OrderingOrderState::Changes changes;
    changes.orderState = changeOrder([&](Order& order) {
        order.bookingTime = event.bookingTime.toString(format);
        for (OrderItem& line : order.orderItems.edit()) {
            if (OrderingLines::isClosed(line) || !line.fromTime || !line.toTime) continue;
            const QDateTime from = QDateTime::fromString(line.fromTime->trimmed(), format);
            const QDateTime to = QDateTime::fromString(line.toTime->trimmed(), format);
            if (!from.isValid() || !to.isValid()) continue;
            const QDateTime start(event.bookingTime.date(), from.time());
            line.fromTime = start.toString(format);
            line.toTime = start.addMSecs(from.msecsTo(to)).toString(format);
        }
        return true;
    });
    changes.bookingTime = std::optional<QDateTime>(event.bookingTime);
    changes.rebuildActions = true;
    emitter(state().copyWith(std::move(changes)));
    drafts_.saveToDraft(QStringLiteral("bookingTime"), event.bookingTime.toString(format).toStdString());
}

void OrderingOrderBloc::onChangeShopOptions(const OnChangeShopOptions&, Emit& emitter) {
    OrderingOrderState::Changes changes;
    changes.shopOptions = env_.shopOptions ? env_.shopOptions() : ShopOptions();
    emitter(state().copyWith(std::move(changes)));
}
