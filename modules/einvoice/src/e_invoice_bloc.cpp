#include "einvoice/e_invoice_bloc.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include "resources/s.h"

using namespace EInvoiceEvents;
using einvoice_list::EInvoiceState;

EInvoiceBloc::EInvoiceBloc(EInvoiceEnvironment environment, std::int64_t shopId, QObject* parent)
    : Bloc<EInvoiceState>(
          [&] {
              EInvoiceState initial;
              initial.shopId = shopId;
              initial.dateOption = EInvoiceDateRange::today(environment.today ? environment.today()
                                                                              : QDate::currentDate());
              return initial;
          }(),
          parent),
      env_(std::move(environment)) {
    setDefaultTransformer(BlocConcurrency::concurrent());
    pager_ = std::make_unique<Pager>([this](int page, QVariantList) { return loadPage(page); },
                                     [](const EInvoiceOrderDto& row) { return row.id; });
    on<EInvoiceInitialized>([this](const EInvoiceInitialized&, Emitter<State>& emitter) -> QCoro::Task<void> {
        State next = state();
        next.isInitializing = true;
        next.selectedOrderIds.clear();
        next.showEInvoiceQuota = false;
        next.isLoadingEInvoiceBalance = false;
        next.eInvoiceBalance.reset();
        next.warningNumberEInvoice = EInvoiceWarningNumbersDto{};
        emitter(next);
        add(EInvoiceQuotaInitialized{});
        QList<Asset> assets = env_.assets ? env_.assets() : QList<Asset>{};
        QList<SaleChannel> channels;
        for (const SaleChannel& channel : env_.saleChannels ? env_.saleChannels() : QList<SaleChannel>{}) {
            if (!channel.isHidden) channels.append(channel);
        }
        lastLoadFailed_ = false;
        try {
            co_await pager_->refreshData();
        } catch (...) {
            lastLoadFailed_ = true;
            logError(std::current_exception());
        }
        State loaded = state();
        loaded.isInitializing = false;
        withPager(loaded, true);
        loaded.listAsset = std::move(assets);
        loaded.listSaleChannel = std::move(channels);
        emitter(std::move(loaded));
    });
    on<EInvoiceQuotaInitialized>(
        [this](const EInvoiceQuotaInitialized&, Emitter<State>& emitter) -> QCoro::Task<void> {
            try {
                setting_ = co_await env_.getEInvoiceSetting(state().shopId);
            } catch (...) {
                logError(std::current_exception());
                setting_ = SettingEInvoiceDto{};
            }
            if (!hasQuota(setting_.externalAppIdentifyIdDefault)) {
                State next = state();
                next.showEInvoiceQuota = false;
                next.isLoadingEInvoiceBalance = false;
                next.eInvoiceBalance.reset();
                next.warningNumberEInvoice = EInvoiceWarningNumbersDto{};
                emitter(std::move(next));
                co_return;
            }
            State loading = state();
            loading.showEInvoiceQuota = true;
            loading.isLoadingEInvoiceBalance = true;
            emitter(std::move(loading));
            const std::optional<std::int64_t> balance = co_await loadBalance();
            const EInvoiceWarningNumbersDto levels = co_await loadWarningNumbers();
            State next = state();
            next.isLoadingEInvoiceBalance = false;
            next.eInvoiceBalance = balance;
            next.warningNumberEInvoice = levels;
            emitter(std::move(next));
        },
        BlocConcurrency::restartable());
    on<EInvoiceRefreshRequested>(
        [this](const EInvoiceRefreshRequested&, Emitter<State>& emitter) -> QCoro::Task<void> {
            State start = state();
            start.refreshCompleted = false;
            start.isLoadingEInvoiceBalance = start.showEInvoiceQuota;
            emitter(std::move(start));
            lastLoadFailed_ = false;
            try {
                co_await pager_->refreshData();
            } catch (...) {
                lastLoadFailed_ = true;
                logError(std::current_exception());
            }
            const std::optional<std::int64_t> balance = co_await loadBalance();
            State next = state();
            withPager(next, true);
            next.refreshCompleted = true;
            next.isLoadingEInvoiceBalance = false;
            if (balance) next.eInvoiceBalance = balance;
            emitter(std::move(next));
        },
        BlocConcurrency::restartable());
    on<EInvoiceLoadMoreRequested>(
        [this](const EInvoiceLoadMoreRequested&, Emitter<State>& emitter) -> QCoro::Task<void> {
            lastLoadFailed_ = false;
            try {
                co_await pager_->loadMoreData();
            } catch (...) {
                lastLoadFailed_ = true;
                logError(std::current_exception());
            }
            State next = state();
            withPager(next, false);
            emitter(std::move(next));
        },
        BlocConcurrency::droppable());
    on<EInvoiceFilterChanged>([this](const EInvoiceFilterChanged& event, Emitter<State>& emitter) {
        State next = state();
        next.selectedStatusFilter = event.status;
        return reload(std::move(next), emitter);
    });
    on<MultipleEInvoiceStatusFilterChanged>(
        [this](const MultipleEInvoiceStatusFilterChanged& event, Emitter<State>& emitter) {
            State next = state();
            next.selectedStatuses = event.statuses;
            next.selectedAssets = event.assets;
            next.selectedSaleChannels = event.saleChannels;
            if (event.dateOption.isAllowed()) next.dateOption = event.dateOption;
            return reload(std::move(next), emitter);
        });
    // Orders picked in one period are not on screen in another: issuing them from there would
    // issue what the user no longer sees, so a new period starts with an empty selection.
    on<EInvoiceDateFilterChanged>([this](const EInvoiceDateFilterChanged& event, Emitter<State>& emitter) {
        if (!event.dateOption.isAllowed()) return;
        State next = state();
        next.dateOption = event.dateOption;
        next.selectedOrderIds.clear();
        emitter(std::move(next));
        add(EInvoiceRefreshRequested{});
    });
    on<EInvoiceSearchChanged>([this](const EInvoiceSearchChanged& event, Emitter<State>& emitter) {
        State next = state();
        next.searchKey = event.searchKey;
        return reload(std::move(next), emitter);
    });
    on<EInvoiceSortChanged>([this](const EInvoiceSortChanged& event, Emitter<State>& emitter) {
        State next = state();
        next.sortField = event.sortField;
        next.sortDirection = event.sortDirection;
        return reload(std::move(next), emitter);
    });
    on<EInvoiceOrderSelected>([this](const EInvoiceOrderSelected& event, Emitter<State>& emitter) {
        State next = state();
        if (!event.selected) {
            next.selectedOrderIds.remove(event.id);
        } else {
            for (const EInvoiceOrderDto& row : state().orders) {
                if (row.id == event.id && isSelectable(row, state().selectedStatusFilter)) {
                    next.selectedOrderIds.insert(event.id);
                }
            }
        }
        emitter(std::move(next));
    });
    on<EInvoiceOrderSelectedAll>([this](const EInvoiceOrderSelectedAll& event, Emitter<State>& emitter) {
        State next = state();
        next.selectedOrderIds.clear();
        if (event.select) {
            for (const EInvoiceOrderDto& row : state().orders) {
                if (event.ids.contains(row.id) && isSelectable(row, state().selectedStatusFilter)) {
                    next.selectedOrderIds.insert(row.id);
                }
            }
        }
        emitter(std::move(next));
    });
    on<EInvoicePublishRequested>([this](const EInvoicePublishRequested& event, Emitter<State>& emitter) -> QCoro::Task<void> {
        if (state().selectedOrderIds.isEmpty()) co_return;
        QList<QString> ids;
        for (const EInvoiceOrderDto& row : state().selectedOrders()) ids.append(row.id);
        if (ids.isEmpty()) co_return;
        co_await publish(std::move(ids), event.sendEmail, emitter);
    });
    on<EInvoicePublishAllRequested>(
        [this](const EInvoicePublishAllRequested& event, Emitter<State>& emitter) {
            return publish(std::nullopt, event.sendEmail, emitter);
        });
    on<EInvoiceWarningNumbersRequested>(
        [this](const EInvoiceWarningNumbersRequested& event, Emitter<State>& emitter) -> QCoro::Task<void> {
            if (env_.showLoading) env_.showLoading();
            const EInvoiceWarningNumbersDto levels = co_await loadWarningNumbers();
            State next = state();
            next.warningNumberEInvoice = levels;
            emitter(std::move(next));
            if (env_.closeLoading) env_.closeLoading();
            if (event.callback) event.callback();
        },
        BlocConcurrency::restartable());
    on<EInvoiceWarningNumbersSaved>(
        [this](const EInvoiceWarningNumbersSaved& event, Emitter<State>& emitter) -> QCoro::Task<void> {
            if (env_.showLoading) env_.showLoading();
            EInvoiceWarningNumbersDto levels;
            if (event.levels.size() >= 3) levels.values = {event.levels[0], event.levels[1], event.levels[2]};
            bool saved = false;
            try {
                const QString text = QStringLiteral("[%1,%2,%3]")
                                         .arg(levels.values[0])
                                         .arg(levels.values[1])
                                         .arg(levels.values[2]);
                co_await env_.saveWarningNumbers(state().shopId, text);
                saved = true;
            } catch (...) {
                logError(std::current_exception());
            }
            if (env_.closeLoading) env_.closeLoading();
            if (!saved) co_return;
            if (env_.toastSuccess) env_.toastSuccess(S::current().saveSettingsSuccess());
            State next = state();
            next.warningNumberEInvoice = levels;
            emitter(std::move(next));
            if (event.callback) event.callback();
        });
}

bool EInvoiceBloc::hasQuota(std::int64_t providerId) {
    return providerId == 28 || providerId == 31 || providerId == 33;
}

bool EInvoiceBloc::isSelectable(const EInvoiceOrderDto& row, EInvoiceStatus filter) {
    if (row.status == 2 || row.status == 5 || row.status == 8) return false;
    if (filter == EInvoiceStatus::all) return row.eInvoiceStatus == 0 || row.eInvoiceStatus == 2;
    return true;
}

EInvoiceOrdersQuery EInvoiceBloc::pageQuery(int page) const {
    const State& current = state();
    EInvoiceOrdersQuery query;
    query.page = page;
    query.shopId = current.shopId;
    query.search = current.searchKey;
    query.sortField = SortFieldExt::value(current.sortField);
    query.sortDirection = current.sortDirection == SortDirection::asc ? QStringLiteral("asc") : QStringLiteral("desc");
    if (current.selectedStatusFilter == EInvoiceStatus::all) {
        for (EInvoiceStatus status : current.selectedStatuses) query.statuses.append(EInvoiceStatusExt::value(status));
    } else {
        query.statuses.append(EInvoiceStatusExt::value(current.selectedStatusFilter));
    }
    query.dateStart = current.dateOption.start;
    query.dateEnd = current.dateOption.end;
    for (const Asset& asset : current.selectedAssets) query.assetIds.append(asset.assetId);
    for (const SaleChannel& channel : current.selectedSaleChannels) query.saleChannelIds.append(channel.channelId.value_or(0));
    return query;
}

QCoro::Task<EInvoiceBloc::Pager::Page> EInvoiceBloc::loadPage(int page) {
    const EInvoiceOrdersDto answer = co_await env_.getEInvoiceOrders(pageQuery(page));
    overview_ = answer.overview;
    co_return Pager::Page{answer.orders, std::int64_t(page) * EInvoiceOrdersQuery::kLimit >= answer.total};
}

void EInvoiceBloc::withPager(State& next, bool firstPage) const {
    const ListViewState<EInvoiceOrderDto> paged = pager_->getCurrentState();
    next.orders = paged.data;
    next.overview = overview_;
    next.isReachMax = paged.isFull;
    next.currentPage = paged.page;
    next.loadFailed = lastLoadFailed_;
    if (lastLoadFailed_) {
        // Nothing more is asked for on its own; the page offers a retry instead.
        next.isReachMax = true;
        if (firstPage) {
            next.orders.clear();
            next.overview.clear();
        }
    }
}

QCoro::Task<void> EInvoiceBloc::reload(State next, Emitter<State>& emitter) {
    next.isInitializing = true;
    next.selectedOrderIds.clear();
    emitter(next);
    lastLoadFailed_ = false;
    try {
        co_await pager_->refreshData();
    } catch (...) {
        lastLoadFailed_ = true;
        logError(std::current_exception());
    }
    State loaded = state();
    loaded.isInitializing = false;
    withPager(loaded, true);
    emitter(std::move(loaded));
}

QCoro::Task<std::optional<std::int64_t>> EInvoiceBloc::loadBalance() {
    if (!hasQuota(setting_.externalAppIdentifyIdDefault) || !env_.getEInvoiceBalance) co_return std::nullopt;
    try {
        co_return co_await env_.getEInvoiceBalance(setting_.externalAppIdentifyIdDefault, state().shopId);
    } catch (...) {
        logError(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<EInvoiceWarningNumbersDto> EInvoiceBloc::loadWarningNumbers() {
    if (!hasQuota(setting_.externalAppIdentifyIdDefault) || !env_.getWarningNumbers) co_return EInvoiceWarningNumbersDto{};
    try {
        co_return co_await env_.getWarningNumbers(state().shopId);
    } catch (...) {
        logError(std::current_exception());
    }
    co_return state().warningNumberEInvoice;
}

QCoro::Task<void> EInvoiceBloc::publish(std::optional<QList<QString>> ids, bool sendEmail, Emitter<State>& emitter) {
    if (env_.showLoading) env_.showLoading();
    bool published = false;
    try {
        std::optional<QDateTime> from;
        std::optional<QDateTime> to;
        if (!ids) {
            from = QDateTime(state().dateOption.start, QTime(0, 0, 0));
            to = QDateTime(state().dateOption.end, QTime(23, 59, 59));
        }
        published = co_await env_.publishMultipleEInvoices(sendEmail, state().shopId, from, to, ids);
    } catch (...) {
        logError(std::current_exception());
    }
    if (env_.closeLoading) env_.closeLoading();
    if (!published) co_return;
    State next = state();
    next.selectedOrderIds.clear();
    emitter(std::move(next));
    add(EInvoiceRefreshRequested{});
}

void EInvoiceBloc::logError(std::exception_ptr error) const {
    if (env_.logError) env_.logError(error);
}
