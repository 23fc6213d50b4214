#include "ordering/order/ordering_order_bloc.h"

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "ordering/order/draft_order_utils.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/order_engine/create_order_helper.h"
#include "domain/order_engine/order_item_factory.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/order_recalculation.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "draftor/draft_box.h"
#include "resources/s.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kOrderingDraftDebounce = 1000ms;
constexpr auto kOrderingHourlyTick = 30000ms;
const QString kOrderingServerDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The ordered lane every order-changing handler shares (see the class comment).
constexpr EventTransformer kOrderingOrderedLane{EventTransformer::Kind::inOrder};

std::unordered_set<std::int64_t> orderingUnordered(const std::set<std::int64_t>& ids) {
    return {ids.begin(), ids.end()};
}

Json orderingIdsJson(const std::set<std::int64_t>& ids) {
    Json list = Json::array();
    for (std::int64_t id : ids) list.push_back(id);
    return list;
}

bool orderingIsHourly(const OrderItem& line) { return line.productType.value_or(0) == 10; }

}  // namespace

OrderingOrderBloc::OrderingOrderBloc(OrderingOrderEnvironment environment,
                                     OrderProductCounter* counter, bool pickerMode, bool onlineFlg,
                                     QObject* parent)
    : AddEventAfter<BlocEventTrackerMixin<OrderingOrderState>>(OrderingOrderState::initial(),
                                                              parent),
      env_(std::move(environment)),
      counter_(counter),
      pickerMode_(pickerMode),
      onlineFlg_(onlineFlg),
      drafts_(QString::fromLatin1(kTypeName), [this] { return !pickerMode_; },
              [this](std::exception_ptr e) { onError(e); }, env_.draftBox) {
    OrderReflexCallbacks callbacks;
    callbacks.getCurrentOrder = [this] { return state().order(); };
    callbacks.onOrderReloaded = [this](Order order) { return syncFromStore(std::move(order)); };
    callbacks.isClosed = [this] { return isClosed(); };
    OrderReflexConfig config;
    config.showUpdateConfirmation = false;
    config.terminalDialogConfig.popToRouteName = env_.tabletScreen
                                                     ? QStringLiteral("/sales/ordering/tablet")
                                                     : QStringLiteral("/sales/ordering/order_detail");
    reflex_ = std::make_unique<OrderReflexService>(callbacks, config, env_.reflex);

    on<OnInitOrderingOrder>(&OrderingOrderBloc::onInit, kOrderingOrderedLane);
    on<OnSetState>(&OrderingOrderBloc::onSetState, kOrderingOrderedLane);
    on<OnToggleSplitItem>(&OrderingOrderBloc::onToggleSplitItem, kOrderingOrderedLane);
    on<OnChangeOrderNote>(&OrderingOrderBloc::onChangeOrderNote, kOrderingOrderedLane);
    on<OnChangeCustomer>(&OrderingOrderBloc::onChangeCustomer, kOrderingOrderedLane);
    on<OnChangeNumberCustomers>(&OrderingOrderBloc::onChangeNumberCustomers, kOrderingOrderedLane);
    on<OnApplyTreatmentUsage>(&OrderingOrderBloc::onApplyTreatmentUsage, kOrderingOrderedLane);
    on<OnApplyPromotions>(&OrderingOrderBloc::onApplyPromotions, kOrderingOrderedLane);
    on<OnDeletePromotion>(&OrderingOrderBloc::onDeletePromotion, kOrderingOrderedLane);
    on<OnAddFreeGift>(&OrderingOrderBloc::onAddFreeGift, kOrderingOrderedLane);
    on<OnAddOrderItem>(&OrderingOrderBloc::onAddOrderItem, kOrderingOrderedLane);
    on<OnAddOrderItemQuick>(&OrderingOrderBloc::onAddOrderItemQuick, kOrderingOrderedLane);
    on<OnUpdateOrderItem>(&OrderingOrderBloc::onUpdateOrderItem, kOrderingOrderedLane);
    on<OnDecreaseOrderItem>(&OrderingOrderBloc::onDecreaseOrderItem, kOrderingOrderedLane);
    on<OnDeleteOrderItem>(&OrderingOrderBloc::onDeleteOrderItem, kOrderingOrderedLane);
    on<OnMoveToTable>(&OrderingOrderBloc::onMoveToTable);
    on<OnMergeToOrder>(&OrderingOrderBloc::onMergeToOrder);
    on<OnSaveOrder>(&OrderingOrderBloc::onSaveOrder);
    on<OnCancelOrder>(&OrderingOrderBloc::onCancelOrder);
    on<OnCancelOrderItem>(&OrderingOrderBloc::onCancelOrderItem);
    on<OnPrintProvisional>(&OrderingOrderBloc::onPrintProvisional);
    on<OnRejectOrderItemPending>(&OrderingOrderBloc::onRejectOrderItemPending);
    on<OnChangeShiftInfo>(&OrderingOrderBloc::onChangeShiftInfo, kOrderingOrderedLane);
    on<OnChangeTableInfo>(&OrderingOrderBloc::onChangeTableInfo, kOrderingOrderedLane);
    on<OnToggleOrderReflexing>(&OrderingOrderBloc::onToggleReflexing, kOrderingOrderedLane);
    on<OnRecalculateOrder>(&OrderingOrderBloc::onRecalculate, kOrderingOrderedLane);
    on<OnUpdateOrder>(&OrderingOrderBloc::onUpdateOrder, kOrderingOrderedLane);
    on<OnReloadOrderFromDatabase>(&OrderingOrderBloc::onReload, kOrderingOrderedLane);
    on<OnChangeOrderTax>(&OrderingOrderBloc::onChangeOrderTax, kOrderingOrderedLane);
    on<OnMergeStoredOrder>(&OrderingOrderBloc::onMergeStoredOrder, kOrderingOrderedLane);
    on<OnChangeOrderDiscount>(&OrderingOrderBloc::onChangeOrderDiscount, kOrderingOrderedLane);
    on<OnChangeOrderSurcharge>(&OrderingOrderBloc::onChangeOrderSurcharge, kOrderingOrderedLane);
    on<OnDeleteOrderDiscount>(&OrderingOrderBloc::onDeleteOrderDiscount, kOrderingOrderedLane);
    on<OnDeleteOrderSurcharge>(&OrderingOrderBloc::onDeleteOrderSurcharge, kOrderingOrderedLane);
    on<OnToggleTakeAway>(&OrderingOrderBloc::onToggleTakeAway, kOrderingOrderedLane);
    on<OnSetWaitingPager>(&OrderingOrderBloc::onSetWaitingPager, kOrderingOrderedLane);
    on<OnUpdatePickupDate>(&OrderingOrderBloc::onUpdatePickupDate, kOrderingOrderedLane);
    on<OnChangeBookingTime>(&OrderingOrderBloc::onChangeBookingTime, kOrderingOrderedLane);
    on<OnChangeShopOptions>(&OrderingOrderBloc::onChangeShopOptions, kOrderingOrderedLane);

    QObject::connect(this, &BlocBase::closed, this, [this] { onClosed(); });
    log(QStringLiteral("create"));
    restartHourlyTimer(state().order());
}

OrderingOrderBloc::~OrderingOrderBloc() = default;

void OrderingOrderBloc::onClosed() {
    log(QStringLiteral("close"));
    drafts_.clearDraft();
    reflex_->stopWatching();
    hourlyTimer_.reset();
}

void OrderingOrderBloc::onError(std::exception_ptr error) {
    log(LogUtils::getMessage(error));
    LogOptions options;
    options.show = false;
    LogUtils::error(error, {}, options);
}

void OrderingOrderBloc::log(const QString& line) const {
    if (env_.log) env_.log(QStringLiteral("OrderingOrderBloc: ") + line);
}

OrderSession OrderingOrderBloc::session() const {
    if (env_.session) return env_.session();
    OrderSession fallback;
    fallback.now = Clock::instance().now();
    return fallback;
}

bool OrderingOrderBloc::shiftGate() const { return !env_.canOrder || env_.canOrder(); }

bool OrderingOrderBloc::permitted(const QString& permission) const {
    return !env_.checkPermission || env_.checkPermission(permission);
}

bool OrderingOrderBloc::mayEditOrder() const {
    return permitted(state().order().status == 9 ? QStringLiteral("editCancelOrderAfterPrintPayment")
                                                 : QStringLiteral("addEditOrder"));
}

std::vector<Promotion> OrderingOrderBloc::promotionsAppliedFrom(const Order& order) const {
    if (!env_.promotions || !env_.moneyContext) return {};
    const OrderMoneyContext money = env_.moneyContext();
    const OrderSession who = session();
    const PromotionEngineContext context{money, who, *env_.promotions};
    return PromotionHelper::getPromotionsAppliedFromOrder(context, order).promotions;
}

Order OrderingOrderBloc::recalculated(const Order& order) const {
    if (!env_.moneyContext) return order;
    return recalculate(order, env_.moneyContext());
}

ObjectState<Order> OrderingOrderBloc::createOrderState(const Order& order) {
    ObjectState<Order> holder;
    holder.data = std::make_shared<Order>(order);
    holder.onChanged = [this](const std::shared_ptr<Order>& changed) {
        drafts_.saveToDraft(QStringLiteral("order"), changed->toJson().toStdString(), {},
                            kOrderingDraftDebounce);
    };
    return holder;
}

ObjectState<Order> OrderingOrderBloc::changeOrder(const std::function<bool(Order&)>& change) {
    return state().orderState.update([&](const std::shared_ptr<Order>& current) {
        // The held order is shared with earlier states and the screen: edit a copy.
        auto next = std::make_shared<Order>(*current);
        return change(*next) ? next : std::shared_ptr<Order>();
    });
}

ApplyPromotionResult OrderingOrderBloc::autoApplyPromotion(
    const Order& order, const std::vector<Promotion>& applied,
    const std::optional<OrderCustomer>& customer, const std::set<std::int64_t>& offAutoIds) const {
    if (!env_.promotions || !env_.moneyContext) {
        ApplyPromotionResult result;
        result.order = recalculated(order);
        result.appliedPromotions = applied;
        result.freeGiftPromotions = state().freeGiftPromotions;
        result.spcbPromotions = state().spcbPromotions;
        return result;
    }
    const OrderMoneyContext money = env_.moneyContext();
    const OrderSession who = session();
    const PromotionEngineContext context{money, who, *env_.promotions};
    return PromotionHelper::autoApplyPromotionToOrder(
        context, applied,
        customer ? std::optional<std::int64_t>(customer->id) : std::nullopt,
        customer ? customer->groupId : std::nullopt, orderingUnordered(offAutoIds), order);
}

void OrderingOrderBloc::emitAfterPass(Emit& emitter, ObjectState<Order> holder,
                                      const std::optional<ApplyPromotionResult>& pass) {
    OrderingOrderState::Changes changes;
    changes.orderState = std::move(holder);
    changes.rebuildItems = changes.rebuildSummary = changes.rebuildActions = true;
    if (pass) {
        changes.appliedPromotions = pass->appliedPromotions;
        changes.freeGiftPromotions = pass->freeGiftPromotions;
        changes.spcbPromotions = pass->spcbPromotions;
        changes.rebuildFreeGift = true;
    }
    emitter(state().copyWith(std::move(changes)));
}

bool OrderingOrderBloc::hourlyTimerRunning() const {
    return hourlyTimer_ && hourlyTimer_->isActive();
}

void OrderingOrderBloc::restartHourlyTimer(const Order& order) {
    hourlyTimer_.reset();
    const auto& lines = order.orderItems.items();
    if (std::none_of(lines.begin(), lines.end(), orderingIsHourly) || isClosed()) return;
    hourlyTimer_ = Clock::instance().createTimer();
    QObject::connect(hourlyTimer_.get(), &ClockTimer::timeout, this,
                     [this] { add(OnRecalculateOrder{}); });
    hourlyTimer_->start(kOrderingHourlyTick);
}

void OrderingOrderBloc::writeStartDrafts(const OrderingOrderState& s) {
    const OrderSession who = session();
    drafts_.saveToDraft(QStringLiteral("originalOrder"),
                        baseline_ ? Json(baseline_->toJson().toStdString()) : Json(nullptr));
    drafts_.saveToDraft(QStringLiteral("isSplitItem"), s.isSplitItem);
    // The customer and the switched-off promotions of the start come back with a restore too.
    drafts_.saveToDraft(QStringLiteral("customer"), s.customer ? s.customer->toJson() : Json(nullptr));
    writeOffAutoIds(s.offAutoIds);
    drafts_.saveToDraft(QStringLiteral("allowChangePolicy"), s.allowChangePolicy);
    drafts_.saveToDraft(QStringLiteral("bookingTime"),
                        s.bookingTime ? Json(s.bookingTime->toString(kOrderingServerDateFormat).toStdString())
                                      : Json(nullptr));
    drafts_.saveToDraft(QStringLiteral("defaultStaffId"),
                        s.defaultStaffId ? Json(*s.defaultStaffId) : Json(nullptr));
    // Whose draft it is: the start offers it only to the same account in the same shop.
    drafts_.saveToDraft(QStringLiteral("owner"),
                        Json{{"shop_id", who.shopId ? Json(*who.shopId) : Json(nullptr)},
                             {"account_id", who.accountId}});
}

void OrderingOrderBloc::writeOffAutoIds(const std::set<std::int64_t>& ids) {
    drafts_.saveToDraft(QStringLiteral("offAutoIds"), orderingIdsJson(ids).dump());
}

void OrderingOrderBloc::writeChangedItemIds() {
    Json ids = Json::array();
    for (const QString& id : changedItemIds_) ids.push_back(id.toStdString());
    drafts_.saveToDraft(QStringLiteral("changedItemIds"), ids);
}

// ---------------------------------------------------------------------------------------------
// Start, adopt, sync

QCoro::Task<void> OrderingOrderBloc::onInit(const OnInitOrderingOrder& eventRef, Emit& emitter) {
    const OnInitOrderingOrder event = eventRef;  // the reference does not outlive a suspension
    if (counter_) {
        counter_->onChanged = [this](const OrderProductCounter::Quantities& values) {
            Json map = Json::object();
            for (const auto& [id, qty] : values) map[std::to_string(id)] = qty;
            drafts_.saveToDraft(QStringLiteral("productDiff"), map.dump(), {},
                                kOrderingDraftDebounce);
        };
    }
    if (event.draftFlg) {
        std::optional<OrderingOrderState> restored = drafts_.reopenDraft<OrderingOrderState>(
            [this](const DraftMixin::DraftMap& values) { return draftExtractor(values); });
        if (restored) {
            emitter(*restored);
            restartHourlyTimer(restored->order());
            // Releases that failed before the crash would keep codes locked for good; they go
            // out in the background, the restored screen does not wait for the server.
            if (env_.retryPendingUnlocks)
                runGuarded(env_.retryPendingUnlocks(), "OrderingOrderBloc code releases");
            if (event.onInited) event.onInited(false, false);
            // A saved order may have moved on in the store since the crash.
            if (env_.loadStoredOrder && !restored->order().localId.isEmpty()) {
                if (std::optional<Order> stored = env_.loadStoredOrder(restored->order().localId)) {
                    if (!baseline_ || stored->versionCode != baseline_->versionCode)
                        add(OnMergeStoredOrder{*stored, restored->customer,
                                               restored->appliedPromotions});
                }
            }
            co_return;
        }
    } else {
        drafts_.clearDraft();
    }

    const ShopOptions options = env_.shopOptions ? env_.shopOptions() : ShopOptions();
    backup_.reset();
    releasedCodes_.clear();
    std::optional<Order> given = event.order ? std::optional<Order>(event.order->clone())
                                             : std::nullopt;

    std::optional<OrderCustomer> customer;
    if (given && given->customerId && *given->customerId != 0) {
        if (env_.loadCustomer) {
            try {
                customer = co_await env_.loadCustomer(*given->customerId);
            } catch (const OrderCustomerNotFound&) {
                customer.reset();
            }
        }
        if (customer && !OrderInfoExt::isExternalOrder(*given) &&
            !given->customerName.value_or(QString()).isEmpty())
            customer->name = *given->customerName;
        if (!customer) customer = OrderCustomer::fromOrder(*given);
    }

    const bool hasTable = event.tableId.has_value() || event.tableName.has_value();
    Order order;
    if (given) {
        order = *given;
    } else {
        CreateOrderHelper::Options create;
        create.hasTable = hasTable;
        create.isTakeAway = event.isTakeAway;
        create.personNum = event.personNum;
        create.bookingTime = event.bookingTime;
        order = CreateOrderHelper::newLocalOrder(session(), create);
    }

    const double shopTax = options.taxPercent.toDouble();
    if (order.taxPercent <= 0 && shopTax > 0 && options.typeTaxCalculation == 1 &&
        !options.notTaxable && !order.isPaid())
        order.taxPercent = shopTax;

    if (event.tableId) {
        if (*event.tableId == 0) {
            order.tableId = 0;
            order.tableName = event.tableName;
        } else {
            const std::optional<Table> table =
                env_.loadTable ? env_.loadTable(*event.tableId) : std::nullopt;
            order.tableId = table ? table->tableId : std::nullopt;
            order.tableName = table ? table->name : std::nullopt;
            order.areaId = table ? table->areaId : std::nullopt;
            order.areaName = table ? table->areaName : std::nullopt;
        }
    }

    std::vector<Promotion> applied = promotionsAppliedFrom(order);
    const ApplyPromotionResult pass = autoApplyPromotion(order, applied, customer, event.offAutoIds);

    baseline_ = pass.order.clone();
    changedItemIds_.clear();
    if (counter_) counter_->clear();

    OrderingOrderState next;
    next.isInited = true;
    next.rebuildItems = next.rebuildSummary = next.rebuildActions = next.rebuildFreeGift =
        next.rebuildCustomersNum = true;
    next.orderState = createOrderState(pass.order);
    next.customer = customer;
    next.appliedPromotions = pass.appliedPromotions;
    next.freeGiftPromotions = pass.freeGiftPromotions;
    next.spcbPromotions = pass.spcbPromotions;
    next.offAutoIds = event.offAutoIds;
    next.isSplitItem = event.initialIsSplitItem;
    next.onlyOneProduct = options.ordersCanOnlySelectOneProduct == 1 && !event.order;
    next.shopOptions = options;
    // A restart on the same machine (the counter's fresh order) must not compare equal to the
    // state it replaces, or the new order would never reach the screen.
    next.revision = state().revision + 1;
    next.allowChangePolicy = (pass.order.status.value_or(-1) == -1 ||
                              !pass.order.commissionPriceId) &&
                             !OrderInfoExt::isExternalOrder(pass.order);
    next.bookingTime = event.bookingTime;
    next.defaultStaffId = event.defaultStaffId;
    emitter(next);
    restartHourlyTimer(pass.order);
    writeStartDrafts(next);
    // Crash drafts hold customer data: the next account must not be offered them.
    if (!pickerMode_) {
        CommonFunc::addLogoutAction([] { DraftOrderUtils::clearDraft(); },
                                    QStringLiteral("DraftOrderUtils.clearDraft"));
    }
    if (event.onInited)
        event.onInited(options.requireSelectCustomerFirst, options.requireScanQR == 1);
}

void OrderingOrderBloc::onSetState(const OnSetState& event, Emit& emitter) {
    baseline_ = event.baseline ? event.baseline->clone() : event.state.order().clone();
    releasedCodes_.clear();
    OrderingOrderState::Changes changes;
    changes.rebuildItems = changes.rebuildActions = changes.rebuildSummary = true;
    emitter(event.state.copyWith(std::move(changes)));
    const OrderingOrderState& now = state();
    restartHourlyTimer(now.order());
    const std::string orderJson = now.order().toJson().toStdString();
    drafts_.saveToDraft(QStringLiteral("order"), orderJson);
    drafts_.saveToDraft(QStringLiteral("customer"),
                        now.customer ? now.customer->toJson() : Json(nullptr));
    writeOffAutoIds(now.offAutoIds);
    drafts_.saveToDraft(QStringLiteral("isSplitItem"), now.isSplitItem);
    drafts_.saveToDraft(QStringLiteral("originalOrder"),
                        baseline_ ? baseline_->toJson().toStdString() : orderJson);
}

QCoro::Task<void> OrderingOrderBloc::syncFromStore(Order stored) {
    const std::optional<OrderCustomer> current = state().customer;
    std::optional<OrderCustomer> customer = current;
    const std::int64_t storedId = stored.customerId.value_or(0);
    if (storedId != 0 && (!current || current->id != storedId)) {
        customer.reset();
        if (env_.loadCustomer) {
            try {
                customer = co_await env_.loadCustomer(storedId);
            } catch (...) {
                customer.reset();
            }
        }
    }
    if (isClosed()) co_return;
    std::vector<Promotion> applied = promotionsAppliedFrom(stored);
    add(OnMergeStoredOrder{std::move(stored), customer, std::move(applied)});
}

void OrderingOrderBloc::onMergeStoredOrder(const OnMergeStoredOrder& event, Emit& emitter) {
    Order merged = StoredOrderMerge::merge(state().order(), baseline_, event.stored);
    merged.customerId = event.customer ? std::optional<std::int64_t>(event.customer->id)
                                       : event.stored.customerId;
    if (event.customer) {
        merged.customerName = event.customer->name;
        merged.customeEmail = event.customer->email;
        merged.customerPhoneNumber = event.customer->phoneNumber;
        merged.customerAddress = event.customer->address;
    }
    const std::vector<Promotion> applied =
        event.appliedPromotions.empty() ? state().appliedPromotions : event.appliedPromotions;
    const ApplyPromotionResult pass =
        autoApplyPromotion(merged, applied, event.customer, state().offAutoIds);
    ObjectState<Order> holder = state().orderState.update(
        [&](const std::shared_ptr<Order>&) { return std::make_shared<Order>(pass.order); });
    OrderingOrderState::Changes changes;
    changes.orderState = holder;
    changes.customer = event.customer;
    changes.appliedPromotions = pass.appliedPromotions;
    changes.freeGiftPromotions = pass.freeGiftPromotions;
    changes.spcbPromotions = pass.spcbPromotions;
    OrderingOrderState next = state().copyWith(std::move(changes));
    // Adopt it as OnSetState does; the stored copy is the new baseline, so the screen's own
    // edits that survived the merge still count as changes.
    onSetState(OnSetState{std::move(next)}, emitter);
    baseline_ = event.stored.clone();
    drafts_.saveToDraft(QStringLiteral("originalOrder"), baseline_->toJson().toStdString());
}

QCoro::Task<void> OrderingOrderBloc::onReload(const OnReloadOrderFromDatabase&, Emit&) {
    const QString localId = state().order().localId;
    if (!localId.isEmpty() && env_.loadStoredOrder) {
        if (std::optional<Order> stored = env_.loadStoredOrder(localId)) {
            if (stored->versionCode != state().order().versionCode)
                co_await syncFromStore(std::move(*stored));
        }
    }
    add(OnToggleOrderReflexing{true});
}

void OrderingOrderBloc::onUpdateOrder(const OnUpdateOrder& event, Emit& emitter) {
    ObjectState<Order> holder = state().orderState.sync(std::make_shared<Order>(event.order));
    OrderingOrderState::Changes changes;
    changes.orderState = std::move(holder);
    emitter(state().copyWith(std::move(changes)));
    restartHourlyTimer(state().order());
}

void OrderingOrderBloc::onToggleReflexing(const OnToggleOrderReflexing& event, Emit&) {
    if (event.value) reflex_->startWatching(state().order().localId);
    else reflex_->stopWatching();
}

void OrderingOrderBloc::onRecalculate(const OnRecalculateOrder&, Emit& emitter) {
    ObjectState<Order> holder = changeOrder([this](Order& order) {
        order = recalculated(order);
        return true;
    });
    emitAfterPass(emitter, std::move(holder), std::nullopt);
}
