#include "order_history/order_history_bloc.h"

#include <QPointer>

#include "data/entities/order/order_info_ext.h"
#include "resources/s.h"

using namespace OrderHistoryEvents;

OrderHistoryBloc::OrderHistoryBloc(OrderHistoryEnvironment environment, HistoryDateRange dateRange,
                                   QObject* parent)
    : Bloc<OrderHistoryState>(
          [&] {
              OrderHistoryState initial;
              initial.dateFilterOption = dateRange;
              return initial;
          }(),
          parent),
      env_(std::move(environment)) {
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<OrderHistoryPageInitiated>(
        [this](const OrderHistoryPageInitiated& event, Emitter<OrderHistoryState>& emitter) {
            try {
                OrderHistoryState next = state().next();
                next.allAssets = env_.assets ? env_.assets() : QList<Asset>{};
                next.allAreas = env_.areas ? env_.areas() : QList<Area>{};
                next.allTables = env_.tables ? env_.tables() : QList<Table>{};
                next.allStaffs = env_.staffs ? env_.staffs() : QList<Staff>{};
                auto loader = [this](int page, QVariantList args) { return loadPage(page, std::move(args)); };
                auto id = [](const Order& order) { return order.localId; };
                serverPager_ = std::make_unique<Pager>(loader, id);
                searchPager_ = std::make_unique<Pager>(loader, id);
                next.currentTab = event.initialTab;
                next.needLoadOrders = true;
                emitter(std::move(next));
            } catch (...) {
                if (env_.logError) env_.logError(std::current_exception());
            }
        });
    on<OnChangeTab>([this](const OnChangeTab& event, Emitter<OrderHistoryState>& emitter) {
        if (event.index == 1) add(OnLoadOrderLocal{});
        OrderHistoryState next = state().next();
        next.currentTab = event.index;
        emitter(std::move(next));
    });
    on<OnChangeDateFilter>([this](const OnChangeDateFilter& event, Emitter<OrderHistoryState>& emitter) {
        OrderHistoryState next = state().next();
        next.dateFilterOption = event.option;
        next.needLoadOrders = true;
        emitter(std::move(next));
    });
    on<OnChangeStatusFilter>(
        [this](const OnChangeStatusFilter& event, Emitter<OrderHistoryState>& emitter) {
            OrderHistoryState next = state().next();
            next.statusFilter = event.value;
            next.needLoadOrders = true;
            emitter(std::move(next));
        });
    on<OnChangeFilter>([this](const OnChangeFilter& event, Emitter<OrderHistoryState>& emitter) {
        OrderHistoryState next = state().next();
        next.filter = event.filter;
        next.needLoadOrders = true;
        emitter(std::move(next));
    });
    // A refresh asked for while one runs is for newer filters: it replaces the running one,
    // whose late answer the pager drops as stale.
    on<OnRefreshOrders>(
        [this](const OnRefreshOrders&, Emitter<OrderHistoryState>& emitter) { return refresh(emitter); },
        BlocConcurrency::restartable());
    on<OnLoadMoreOrders>(
        [this](const OnLoadMoreOrders&, Emitter<OrderHistoryState>& emitter) -> QCoro::Task<void> {
            if (!serverPager_) co_return;
            try {
                co_await serverPager_->loadMoreData();
                OrderHistoryState next = state().next();
                next.serverOrdersState = serverPager_->getCurrentState();
                emitter(std::move(next));
            } catch (...) {
                if (env_.logError) env_.logError(std::current_exception());
            }
        },
        BlocConcurrency::droppable());
    on<OnRefreshSearchOrders>(&OrderHistoryBloc::search, BlocConcurrency::restartable());
    on<OnLoadMoreSearchOrders>(
        [this](const OnLoadMoreSearchOrders& event, Emitter<OrderHistoryState>& emitter) -> QCoro::Task<void> {
            if (!searchPager_) co_return;
            bool failed = false;
            try {
                QVariantList args{QVariant(event.keyword)};
                co_await searchPager_->loadMoreData(std::move(args));
            } catch (...) {
                if (env_.logError) env_.logError(std::current_exception());
                failed = true;
            }
            emitSearchPage(failed, emitter);
        },
        BlocConcurrency::droppable());
    on<OnLoadOrderLocal>([this](const OnLoadOrderLocal&, Emitter<OrderHistoryState>& emitter) {
        try {
            OrderHistoryState next = state().next();
            next.localOrders = env_.unsyncedOrders ? env_.unsyncedOrders() : QList<Order>{};
            emitter(std::move(next));
        } catch (...) {
            if (env_.logError) env_.logError(std::current_exception());
        }
    });
    on<OnRemoveOrderLocal>([this](const OnRemoveOrderLocal& event, Emitter<OrderHistoryState>& emitter) {
        OrderHistoryState next = state().next();
        QList<Order> kept;
        for (const Order& order : state().localOrders) {
            if (order.localId != event.localId) kept.push_back(order);
        }
        next.localOrders = std::move(kept);
        emitter(std::move(next));
    });
    on<OnUpdateOrderServerTab>(
        [this](const OnUpdateOrderServerTab& event, Emitter<OrderHistoryState>& emitter) {
            const bool local = state().currentTab == 1;
            QList<Order> list = local ? state().localOrders : state().serverOrdersState.data;
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const Order& order) { return order.localId == event.localId; });
            if (it == list.end() || !env_.loadOrder) return;
            std::optional<Order> stored = env_.loadOrder(event.localId);
            if (!stored) return;
            *it = std::move(*stored);
            OrderHistoryState next = state().next();
            if (local) {
                next.localOrders = std::move(list);
            } else {
                next.serverOrdersState = state().serverOrdersState.copyWith(std::move(list));
            }
            emitter(std::move(next));
        });
    on<OnSyncOrderLocal>([this](const OnSyncOrderLocal&, Emitter<OrderHistoryState>&) { syncLocal(); });
    on<OnSendDataToSever>(
        [this](const OnSendDataToSever&, Emitter<OrderHistoryState>&) { return sendDatabase(); },
        BlocConcurrency::droppable());
}

GetListOrderParam OrderHistoryBloc::pageParam(int page, const QString& keyword) const {
    const OrderHistoryState& s = state();
    GetListOrderParam param(10, page);
    param.dateFrom = s.dateFilterOption.from;
    param.dateTo = s.dateFilterOption.to;
    param.areaId = s.filter.areaId;
    param.tableId = s.filter.tableId;
    param.accountId = s.filter.accountId;
    param.assetId = s.filter.assetId;
    const std::vector<std::int64_t> payments = StatusFilterExt::paymentStatuses(s.statusFilter);
    param.paymentStatus = StatusFilterExt::listText(payments);
    if (!payments.empty() && payments.front() == 0) param.exceptDebtFlg = 1;
    param.status = StatusFilterExt::listText(StatusFilterExt::statuses(s.statusFilter));
    if (s.statusFilter == StatusFilter::debt) param.debtFlg = 1;
    param.keyword = keyword;
    return param;
}

QCoro::Task<OrderHistoryBloc::Pager::Page> OrderHistoryBloc::loadPage(int page, QVariantList args) {
    const QString keyword = !args.isEmpty() ? args.front().toString() : QString();
    const PagedList<Order> answer = co_await env_.getListOrder(pageParam(page, keyword));
    co_return Pager::Page{answer.items, answer.isLastPage()};
}

QCoro::Task<void> OrderHistoryBloc::refresh(Emitter<OrderHistoryState>& emitter) {
    if (!serverPager_) co_return;
    OrderHistoryState loading = state().next();
    loading.isInit = false;
    loading.serverOrdersState = state().serverOrdersState.loading();
    emitter(std::move(loading));
    try {
        co_await serverPager_->refreshData();
        OrderHistoryState next = state().next();
        next.isInit = false;
        next.serverOrdersState = serverPager_->getCurrentState();
        next.refreshCompleted = true;
        emitter(std::move(next));
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
        std::optional<QString> message;
        try {
            throw;
        } catch (const std::exception& error) {
            message = QString::fromUtf8(error.what());
        } catch (...) {
        }
        OrderHistoryState next = state().next();
        next.isInit = false;
        next.serverOrdersState = ListViewState<Order>::error(message);
        next.refreshCompleted = true;
        emitter(std::move(next));
    }
}

QCoro::Task<void> OrderHistoryBloc::search(const OnRefreshSearchOrders& event,
                                           Emitter<OrderHistoryState>& emitter) {
    if (event.keyword.isEmpty()) {
        OrderHistoryState next = state().next();
        next.rebuildSearch = true;
        next.searchState = state().serverOrdersState;
        emitter(std::move(next));
        co_return;
    }
    if (!searchPager_) co_return;
    OrderHistoryState loading = state().next();
    loading.rebuildSearch = true;
    loading.searchState = state().searchState.loading();
    emitter(std::move(loading));
    bool failed = false;
    try {
        QVariantList args{QVariant(event.keyword)};
        co_await searchPager_->refreshData(std::move(args));
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
        failed = true;
    }
    emitSearchPage(failed, emitter);
}

void OrderHistoryBloc::emitSearchPage(bool failed, Emitter<OrderHistoryState>& emitter) {
    OrderHistoryState next = state().next();
    next.rebuildSearch = true;
    // A failed page keeps what was found and offers the retry of the list view.
    next.searchState = failed ? state().searchState.errorLoadMore() : searchPager_->getCurrentState();
    emitter(std::move(next));
}

void OrderHistoryBloc::syncLocal() {
    const QList<Order> orders = state().localOrders;
    if (orders.isEmpty()) return;
    if (env_.resetUploadStops) env_.resetUploadStops();
    progress_->reset();
    QPointer<OrderHistoryBloc> self(this);
    std::weak_ptr<OrderSyncProgress> progress = progress_;
    for (const Order& order : orders) {
        const QString localId = order.localId;
        if (!env_.scheduleUpload) break;
        env_.scheduleUpload(localId, [self, progress, localId](bool success) {
            // The uploads outlive the page: a report after it closed changes nothing here.
            if (success && self && !self->isClosed()) self->add(OnRemoveOrderLocal{localId});
            if (auto ids = progress.lock()) ids->add(localId);
        });
    }
    if (env_.showSyncDialog) env_.showSyncDialog(progress_, int(orders.size()));
}

QCoro::Task<void> OrderHistoryBloc::sendDatabase() {
    const S s = S::current();
    if (!env_.confirmSendDatabase || !co_await env_.confirmSendDatabase()) co_return;
    if (env_.showLoading) env_.showLoading();
    bool sent = false;
    try {
        sent = co_await env_.sendDatabase();
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
    }
    if (env_.closeLoading) env_.closeLoading();
    if (sent) {
        if (env_.toastSuccess) env_.toastSuccess(s.sendDataToSeverSuccess());
    } else if (env_.toastError) {
        env_.toastError(s.errorHasOccurred());
    }
}

OrderHistoryDestination OrderHistoryBloc::destinationOf(const Order& order,
                                                        std::optional<std::int64_t> completedStatusId,
                                                        bool mayViewOrders) {
    const std::int64_t status = order.status.value_or(-1);
    const bool finished = (completedStatusId && status == *completedStatusId) || status == 8 || status == 5;
    const bool closed = finished || order.paymentStatus == 2 || order.paymentStatus == 3 ||
                        order.paidType.value_or(0) == 2;
    if (order.externalAppIdentifyId.value_or(0) == 0 && OrderInfoExt::isDeliveryOrPickup(order) &&
        !finished) {
        return OrderHistoryDestination::deliveryPage;
    }
    if (closed) return OrderHistoryDestination::detailPage;
    return mayViewOrders ? OrderHistoryDestination::orderScreen : OrderHistoryDestination::none;
}
