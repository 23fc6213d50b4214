#include "ordering/laundry/laundry_order_list_bloc.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>

#include <algorithm>

#include "common/clock.h"
#include "common/enums/order_enums.h"
#include "common/services/log_utils.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item.h"
#include "resources/s.h"

namespace {

constexpr const char* kLaundryTimeFormat = "yyyy-MM-dd HH:mm:ss";

QString laundrySortKey(const Order& order) {
    for (const std::optional<QString>* text : {&order.regdateLocal, &order.regdate, &order.lastUpdateLocal}) {
        if (*text && !(*text)->isEmpty()) return **text;
    }
    return QString();
}

bool laundryLineInForce(const OrderItem& line) {
    const std::int64_t status = line.status.value_or(0);
    return status != 2 && status != 5 && status != 8;
}

bool laundryMatches(const std::optional<QString>& value, const QString& text) {
    return value && value->toLower().contains(text);
}

// Closes the loading layer however the handler leaves.
struct LaundryLoading {
    explicit LaundryLoading(const LaundryOrderListEnvironment& env) : env_(env) {
        if (env_.showLoading) env_.showLoading();
    }
    ~LaundryLoading() {
        if (env_.closeLoading) env_.closeLoading();
    }
    const LaundryOrderListEnvironment& env_;
};

}  // namespace

bool operator==(const LaundryOrderListState& a, const LaundryOrderListState& b) {
    const auto ids = [](const std::vector<Order>& orders) {
        std::vector<std::pair<QString, std::int64_t>> out;
        for (const Order& o : orders) out.emplace_back(o.localId, o.versionCode);
        return out;
    };
    return a.isInit == b.isInit && ids(a.orders) == ids(b.orders) &&
           ids(a.searchOrders) == ids(b.searchOrders) && a.rebuildSearch == b.rebuildSearch &&
           a.allStatuses == b.allStatuses && a.completeStatus == b.completeStatus &&
           a.filterStatus == b.filterStatus;
}

LaundryOrderListBloc::LaundryOrderListBloc(LaundryOrderListEnvironment env, QObject* parent)
    : Bloc<LaundryOrderListState>(LaundryOrderListState{}, parent), env_(std::move(env)) {
    namespace E = LaundryOrderListEvents;
    on<E::OnInit>(&LaundryOrderListBloc::onInit);
    on<E::OnUpdateOrders>(&LaundryOrderListBloc::onUpdateOrders);
    on<E::OnRefreshSearchOrders>(&LaundryOrderListBloc::onSearch, BlocConcurrency::restartable());
    // One status change at a time: each reads the stored order the previous one saved.
    on<E::OnUpdateStatus>(&LaundryOrderListBloc::onUpdateStatus, BlocConcurrency::sequential());
    on<E::OnCancelOrder>(&LaundryOrderListBloc::onCancel, BlocConcurrency::droppable());
    on<E::OnFilterByStatus>(&LaundryOrderListBloc::onFilter);
    on<E::OnScanOrderCode>(&LaundryOrderListBloc::onScan, BlocConcurrency::droppable());
    debounce_ = Clock::instance().createTimer(this);
    debounce_->setSingleShot(true);
    debounce_->setInterval(kWatchDebounce);
    connect(debounce_.get(), &ClockTimer::timeout, this, [this] {
        if (!isClosed()) add(LaundryOrderListEvents::OnUpdateOrders{loadLocalOrders()});
    });
}

LaundryOrderListBloc::~LaundryOrderListBloc() = default;

void LaundryOrderListBloc::report() const {
    if (env_.logError) env_.logError(std::current_exception());
}

LoadOrdersParam LaundryOrderListBloc::boardQuery() const {
    LoadOrdersParam param;
    if (state().filterStatus && state().filterStatus->statusId)
        param.statusIds = std::vector<std::int64_t>{*state().filterStatus->statusId};
    if (state().completeStatus && state().completeStatus->statusId)
        param.excludePaidCompletedStatusId = *state().completeStatus->statusId;
    param.excludeStatusIds = std::vector<std::int64_t>{8, 5, 2};
    return param;
}

std::vector<Order> LaundryOrderListBloc::sortOrders(std::vector<Order> orders) {
    std::stable_sort(orders.begin(), orders.end(), [](const Order& a, const Order& b) {
        return laundrySortKey(a) > laundrySortKey(b);
    });
    return orders;
}

Order LaundryOrderListBloc::withStatus(const Order& stored, std::int64_t statusId, const QDateTime& now) {
    Order order = stored.clone();
    order.versionCode += 1;
    order.status = statusId;
    order.synFlag = 1;
    order.updateTime(false, now);
    const QString time = now.toString(QString::fromLatin1(kLaundryTimeFormat));
    std::vector<OrderItem> lines = order.orderItems.items();
    for (OrderItem& line : lines) {
        // A cancelled line is money the customer no longer owes: it never comes back.
        if (!laundryLineInForce(line)) continue;
        line.status = statusId;
        line.orderProductVersionCode += 1;
        line.lastUpdate = time;
        line.lastUpdateLocal = time;
    }
    order.orderItems.set(std::move(lines));
    return order;
}

std::vector<Order> LaundryOrderListBloc::loadLocalOrders() const {
    return sortOrders(env_.loadOrders ? env_.loadOrders(boardQuery()) : std::vector<Order>());
}

void LaundryOrderListBloc::startWatch() {
    // The query is read when the debounce fires, so a filter change restarts the watch's query.
    if (watching_ || !env_.watchOrders) return;
    watching_ = true;
    env_.watchOrders(this, [this] {
        if (!isClosed()) debounce_->start();
    });
}

QCoro::Task<void> LaundryOrderListBloc::syncOrders() {
    if (!env_.fetchOrders) co_return;
    try {
        co_await env_.fetchOrders();
    } catch (...) {
        report();
    }
}

QCoro::Task<void> LaundryOrderListBloc::onInit(const LaundryOrderListEvents::OnInit&, Emit& emitter) {
    try {
        std::vector<OrderStatus> statuses =
            env_.loadAllOrderStatuses ? env_.loadAllOrderStatuses() : std::vector<OrderStatus>();
        const std::optional<OrderStatus> completed =
            env_.loadCompletedOrderStatus ? env_.loadCompletedOrderStatus() : std::nullopt;
        OrderStatus pending;
        pending.statusId = kPendingPaymentId;
        pending.name = S::current().waitPayment();
        pending.color = QStringLiteral("FFD6618F");
        auto at = statuses.end();
        if (completed) {
            at = std::find_if(statuses.begin(), statuses.end(), [&](const OrderStatus& s) {
                return s.statusId == completed->statusId;
            });
        }
        statuses.insert(at, pending);
        LaundryOrderListState next = state();
        next.isInit = false;
        next.rebuildSearch = false;
        next.allStatuses = std::move(statuses);
        next.completeStatus = completed;
        emitter(next);
        startWatch();
        add(LaundryOrderListEvents::OnUpdateOrders{loadLocalOrders()});
        runGuarded(syncOrders(), "LaundryOrderListBloc.syncOrders");
    } catch (...) {
        report();
        LaundryOrderListState next = state();
        next.isInit = false;
        next.rebuildSearch = false;
        emitter(next);
    }
    co_return;
}

void LaundryOrderListBloc::onUpdateOrders(const LaundryOrderListEvents::OnUpdateOrders& event, Emit& emitter) {
    LaundryOrderListState next = state();
    next.orders = sortOrders(event.orders);
    next.rebuildSearch = false;
    emitter(next);
}

void LaundryOrderListBloc::onSearch(const LaundryOrderListEvents::OnRefreshSearchOrders& event, Emit& emitter) {
    LaundryOrderListState next = state();
    next.rebuildSearch = true;
    const QString trimmed = event.text.trimmed();
    if (trimmed.isEmpty()) {
        next.searchOrders = state().orders;
        emitter(next);
        return;
    }
    static const QRegularExpression leadingHash(QStringLiteral("^#"));
    const QString text = QString(trimmed).remove(leadingHash).toLower();
    next.searchOrders.clear();
    for (const Order& order : state().orders) {
        if (laundryMatches(order.code, text) || laundryMatches(order.customerName, text) ||
            laundryMatches(order.customerPhoneNumber, text) ||
            laundryMatches(OrderCustomerInfoExt::displayCustomerName(order), text))
            next.searchOrders.push_back(order);
    }
    emitter(next);
}

QCoro::Task<void> LaundryOrderListBloc::onUpdateStatus(const LaundryOrderListEvents::OnUpdateStatus& eventRef, Emit&) {
    const LaundryOrderListEvents::OnUpdateStatus event = eventRef;
    if (!event.status.statusId) co_return;
    if (env_.mayChangeStatus && !env_.mayChangeStatus()) co_return;
    LaundryLoading loading(env_);
    try {
        // The board's copy may be older than the store's (a payment or another device's change
        // arrived since): the change is made on the stored order, never on the card's copy.
        std::optional<Order> stored = env_.loadOrder ? env_.loadOrder(event.order.localId) : std::nullopt;
        const Order base = stored ? *stored : event.order;
        if (base.status == event.status.statusId) co_return;
        const Order changed = withStatus(base, *event.status.statusId, Clock::instance().now());
        if (!env_.saveOrder) co_return;
        const SaveOrderResult result = co_await env_.saveOrder(changed);
        if (!result.isSuccess && env_.showToastError)
            env_.showToastError(result.errorDetails.value_or(S::current().errorHasOccurred()));
    } catch (...) {
        report();
    }
}

QCoro::Task<void> LaundryOrderListBloc::onCancel(const LaundryOrderListEvents::OnCancelOrder& eventRef, Emit&) {
    const LaundryOrderListEvents::OnCancelOrder event = eventRef;
    LaundryLoading loading(env_);
    try {
        if (!env_.cancelOrder) co_return;
        const std::optional<Order> cancelled =
            co_await env_.cancelOrder(event.order.localId, event.reason, event.order.shopId);
        if (cancelled && event.print && env_.printCancellation) co_await env_.printCancellation(*cancelled);
    } catch (...) {
        report();
    }
}

void LaundryOrderListBloc::onFilter(const LaundryOrderListEvents::OnFilterByStatus& event, Emit& emitter) {
    LaundryOrderListState next = state();
    next.filterStatus = event.status;
    next.rebuildSearch = false;
    emitter(next);
    if (scrollToTop) scrollToTop();
    add(LaundryOrderListEvents::OnUpdateOrders{loadLocalOrders()});
}

QCoro::Task<void> LaundryOrderListBloc::onScan(const LaundryOrderListEvents::OnScanOrderCode& eventRef, Emit&) {
    const LaundryOrderListEvents::OnScanOrderCode event = eventRef;
    LaundryLoading loading(env_);
    try {
        std::optional<Order> found;
        if (env_.getExternalOrderDetail) found = co_await env_.getExternalOrderDetail(event.code);
        if (found) {
            if (event.onFound) event.onFound(*found);
        } else if (!event.code.startsWith(QStringLiteral("zentil-")) && env_.showToastError) {
            env_.showToastError(S::current().orderNotFound());
        }
    } catch (...) {
        report();
    }
}
