#pragma once

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "common/bloc/bloc_event_tracker_mixin.h"
#include "draftor/draft_mixin.h"
#include "ordering/order/add_event_after.h"
#include "ordering/order/order_product_counter.h"
#include "ordering/order/ordering_order_environment.h"
#include "ordering/order/ordering_order_event.h"
#include "ordering/order/ordering_order_state.h"

class ClockTimer;
struct ApplyPromotionResult;

// The state machine behind every screen that edits one order. It holds the order, changes it only
// through the order engine, keeps a crash draft of it, follows changes other writers make to the
// stored copy through the order watch, and keeps the product grid's counter in step.
//
// How events are handled (one rule for the whole screen): every event that reads or changes the
// held order runs in one lane, in arrival order, each to its end before the next starts; those
// handlers do not wait on anything but the start's customer lookup, so taps are never held up.
// Operations that wait on storage, the device link or a dialog (merge, move, save, cancel, line
// cancel, provisional bill) share one droppable lane: while one runs, a second is dropped, not
// queued, so two taps never give two kitchen tickets or two bills. They work on a clone; what
// they bring back (a roll-back, the counter computer's copy, the reload after a line cancel)
// is adopted between two ordered handlers, never inside one. An outside
// change is merged into the held order in the ordered lane too, against the order as it is then.
class OrderingOrderBloc : public AddEventAfter<BlocEventTrackerMixin<OrderingOrderState>> {
public:
    static constexpr const char* kTypeName = "OrderingOrderBloc";

    OrderingOrderBloc(OrderingOrderEnvironment environment, OrderProductCounter* counter = nullptr,
                      bool pickerMode = false, bool onlineFlg = false, QObject* parent = nullptr);
    ~OrderingOrderBloc() override;

    ObjectState<Order> createOrderState(const Order& order);
    // Whether the order differs from the baseline: new lines, changed lines, order values, the
    // table, the area or the order type.
    bool checkOrderHasChanges() const;
    std::optional<OrderingOrderState> draftExtractor(const DraftMixin::DraftMap& values);

    const std::optional<Order>& baselineOrder() const { return baseline_; }
    const std::set<QString>& changedItemIds() const { return changedItemIds_; }
    bool hourlyTimerRunning() const;
    OrderReflexService& reflex() { return *reflex_; }
    DraftMixin& drafts() { return drafts_; }
    bool operationRunning() const { return operationBusy_; }

    // The order handed to the checkout: a clone in which every line edited since the last save
    // (and not rejected, cancelled or moved) has its line version raised and its update times
    // set to now, so the checkout's save is recognised as newer. The held order is unchanged.
    Order orderForPayment() const;

    // The leave without saving: releases the promotion codes this edit locked that the saved
    // order does not hold (all of them for an order never saved), under the loading overlay,
    // and remembers them as released.
    QCoro::Task<void> unlockPromotionCodesOnDiscard();
    const std::set<QString>& releasedCodes() const { return releasedCodes_; }

    // How many gifts a free-gift promotion allows on the held order (0 without the engine).
    double totalGiftItems(const Promotion& promotion) const;

    std::function<void()> savedCallback;
    std::function<void()> addedCallback;

    // The watch's change handler: loads what the merge needs, then merges in the ordered lane.
    QCoro::Task<void> syncFromStore(Order stored);

protected:
    void onError(std::exception_ptr error) override;

private:
    using Emit = Emitter<OrderingOrderState>;

    QCoro::Task<void> onInit(const OnInitOrderingOrder& event, Emit& emitter);
    void onSetState(const OnSetState& event, Emit& emitter);
    void onMergeStoredOrder(const OnMergeStoredOrder& event, Emit& emitter);
    QCoro::Task<void> onReload(const OnReloadOrderFromDatabase& event, Emit& emitter);
    void onUpdateOrder(const OnUpdateOrder& event, Emit& emitter);
    void onToggleReflexing(const OnToggleOrderReflexing& event, Emit& emitter);
    void onRecalculate(const OnRecalculateOrder& event, Emit& emitter);
    void onToggleSplitItem(const OnToggleSplitItem& event, Emit& emitter);
    void onChangeTableInfo(const OnChangeTableInfo& event, Emit& emitter);
    void onChangeShiftInfo(const OnChangeShiftInfo& event, Emit& emitter);
    void onChangeOrderNote(const OnChangeOrderNote& event, Emit& emitter);
    void onChangeNumberCustomers(const OnChangeNumberCustomers& event, Emit& emitter);
    void onChangeOrderTax(const OnChangeOrderTax& event, Emit& emitter);
    void onChangeCustomer(const OnChangeCustomer& event, Emit& emitter);
    void onAddOrderItem(const OnAddOrderItem& event, Emit& emitter);
    void onAddOrderItemQuick(const OnAddOrderItemQuick& event, Emit& emitter);
    void onUpdateOrderItem(const OnUpdateOrderItem& event, Emit& emitter);
    void onDecreaseOrderItem(const OnDecreaseOrderItem& event, Emit& emitter);
    void onDeleteOrderItem(const OnDeleteOrderItem& event, Emit& emitter);
    void onAddFreeGift(const OnAddFreeGift& event, Emit& emitter);
    void onApplyTreatmentUsage(const OnApplyTreatmentUsage& event, Emit& emitter);
    void onApplyPromotions(const OnApplyPromotions& event, Emit& emitter);
    void onDeletePromotion(const OnDeletePromotion& event, Emit& emitter);
    void onChangeOrderDiscount(const OnChangeOrderDiscount& event, Emit& emitter);
    void onChangeOrderSurcharge(const OnChangeOrderSurcharge& event, Emit& emitter);
    void onDeleteOrderDiscount(const OnDeleteOrderDiscount& event, Emit& emitter);
    void onDeleteOrderSurcharge(const OnDeleteOrderSurcharge& event, Emit& emitter);
    void onToggleTakeAway(const OnToggleTakeAway& event, Emit& emitter);
    void onSetWaitingPager(const OnSetWaitingPager& event, Emit& emitter);
    void onUpdatePickupDate(const OnUpdatePickupDate& event, Emit& emitter);
    void onChangeBookingTime(const OnChangeBookingTime& event, Emit& emitter);
    void onChangeShopOptions(const OnChangeShopOptions& event, Emit& emitter);
    // Sets the manual discount or surcharge entries and recalculates.
    void changeAdjustment(bool discount, const std::optional<OrderAdjustmentValue>& config,
                          const std::optional<std::vector<DischargeDto>>& entries, Emit& emitter);
    void deleteAdjustment(bool discount, const DischargeDto& entry, Emit& emitter);
    QCoro::Task<void> onMergeToOrder(const OnMergeToOrder& event, Emit& emitter);
    QCoro::Task<void> onMoveToTable(const OnMoveToTable& event, Emit& emitter);
    QCoro::Task<void> onSaveOrder(const OnSaveOrder& event, Emit& emitter);
    QCoro::Task<void> onCancelOrder(const OnCancelOrder& event, Emit& emitter);
    QCoro::Task<void> onCancelOrderItem(const OnCancelOrderItem& event, Emit& emitter);
    QCoro::Task<void> onPrintProvisional(const OnPrintProvisional& event, Emit& emitter);
    QCoro::Task<void> onRejectOrderItemPending(const OnRejectOrderItemPending& event,
                                               Emit& emitter);

    // --- the save (the lane is held by the caller)
    QCoro::Task<void> saveOrder(OnSaveOrder event, Emit& emitter);
    // Marks the clone for storing; false when warehouses cannot be assigned.
    bool markForSave(Order& clone, bool wasNew);
    std::vector<TypePrint> printListFor(const std::optional<TypePrint>& kind) const;
    OrderingPrintSwitches printSwitches() const;
    // This device prints its own kitchen tickets.
    bool shouldPrintKitchen() const;
    bool isCashier() const;
    QCoro::Task<void> saveAtCounter(const OnSaveOrder& event, Order clone,
                                    std::vector<OrderItem> unsavedWithChildren,
                                    std::vector<OrderItem> unsaved, Emit& emitter);
    // Each returns whether the watch is to stay paused (the screen leaves or has left).
    QCoro::Task<bool> saveOnline(const OnSaveOrder& event, Order clone,
                                 std::vector<OrderItem> unsaved, Emit& emitter);
    QCoro::Task<bool> saveThroughCashier(const OnSaveOrder& event, Order clone,
                                         std::vector<OrderItem> unsaved, Emit& emitter);
    // Prints the stored order's kinds on the counter computer without holding up the save.
    void printAfterCounterSave(const OnSaveOrder& event, const Order& stored,
                               const std::vector<OrderItem>& unsavedWithChildren,
                               const std::vector<OrderItem>& unsaved);
    QCoro::Task<void> printKitchenAtCounter(Order ticket, QString localId);
    QCoro::Task<void> printKitchenOnHandheld(Order order, std::vector<OrderItem> lines);
    // Repeats a request while the answer fails and the user asks to retry.
    QCoro::Task<OrderingCashierAnswer> sendWithRetry(OrderingCashierRequest request,
                                                     bool retryShownErrors);
    // True when the answer carried an order that ended elsewhere (the screen leaves).
    QCoro::Task<bool> handleCashierError(OrderingCashierAnswer answer, bool alreadyShown,
                                         Emit& emitter);
    QCoro::Task<void> releaseAfterSave(const Order& stored);
    // The queue's save with the screen's priority; an error comes back as a failed result.
    QCoro::Task<SaveOrderResult> queueSave(Order order, int delay, bool online);
    void toastSaveFailure(const SaveOrderResult& result) const;
    QCoro::Task<void> tellCashierFailure(const OrderingCashierAnswer& answer);
    // The template choice (none without a chooser) and the counter computer's answer.
    QCoro::Task<OrderingTemplateChoice> chooseTemplate(TypePrint kind);
    QCoro::Task<OrderingCashierAnswer> askCashier(OrderingCashierRequest request);
    // Logs an unexpected failure and tells the user.
    void reportFailure(std::exception_ptr error);
    void rollBack(Emit& emitter);
    void adoptOrder(const Order& order, Emit& emitter);
    void storeFromCashier(Order order, bool throughQueue);
    void toastError(const QString& text) const;
    void toastSuccess(const QString& text) const;
    void showLoading() const;
    void closeLoading() const;
    QCoro::Task<void> errorDialog(const QString& message);

    // The order change step on a copy of the held order; a change answering false leaves the
    // holder as it is.
    ObjectState<Order> changeOrder(const std::function<bool(Order&)>& change);
    ApplyPromotionResult autoApplyPromotion(const Order& order,
                                            const std::vector<Promotion>& applied,
                                            const std::optional<OrderCustomer>& customer,
                                            const std::set<std::int64_t>& offAutoIds) const;
    // Emits with the pass's lists and the line handlers' rebuild flags.
    void emitAfterPass(Emit& emitter, ObjectState<Order> holder,
                       const std::optional<ApplyPromotionResult>& pass);
    Order recalculated(const Order& order) const;
    // The promotions an order holds (its entries and line marks).
    std::vector<Promotion> promotionsAppliedFrom(const Order& order) const;
    OrderSession session() const;
    bool shiftGate() const;
    bool permitted(const QString& permission) const;
    // The edit rule: "editCancelOrderAfterPrintPayment" for an order waiting for payment, else
    // "addEditOrder".
    bool mayEditOrder() const;
    void restartHourlyTimer(const Order& order);
    void writeStartDrafts(const OrderingOrderState& state);
    void writeChangedItemIds();
    void writeOffAutoIds(const std::set<std::int64_t>& ids);
    void log(const QString& line) const;
    void onClosed();
    // The droppable lane of long operations.
    struct OperationLane;

    OrderingOrderEnvironment env_;
    OrderProductCounter* counter_;
    bool pickerMode_;
    bool onlineFlg_;
    DraftMixin drafts_;
    std::unique_ptr<OrderReflexService> reflex_;
    std::optional<Order> baseline_;
    std::optional<OrderingOrderState> backup_;
    std::set<QString> changedItemIds_;
    std::set<QString> releasedCodes_;
    std::unique_ptr<ClockTimer> hourlyTimer_;
    bool operationBusy_ = false;
};

// The action-log and order-value merge of a stored order that another writer changed into the
// order held on screen. Lines and values the screen changed since `baseline` and the other
// writer left alone keep the screen's version; everything the other writer changed takes the
// stored version; lines added here and never saved stay; lines the other writer removed go; the
// stored action log is kept and the screen's own new entries follow it.
namespace StoredOrderMerge {
Order merge(const Order& held, const std::optional<Order>& baseline, const Order& stored);
}
