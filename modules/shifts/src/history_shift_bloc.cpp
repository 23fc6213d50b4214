#include "shifts/history_shift_bloc.h"

#include "common/di/service_locator.h"
#include "common/shift/shift_manager.h"
#include "data/request_payload_extensions.h"
#include "domain/order_use_case.h"
#include "domain/shift_use_case.h"
#include "home/home_bloc.h"

#include <QCoro/QCoroTask>

#include <algorithm>

HistoryShiftEnvironment HistoryShiftEnvironment::standard() {
    auto& locator = ServiceLocator::instance();
    auto shifts = locator.get<ShiftUseCase>();
    auto orders = locator.get<OrderUseCase>();
    HistoryShiftEnvironment env;
    env.getAllRecentlyShift = [shifts](Json filter) {
        return shifts->getAllRecentlyShift(std::move(filter));
    };
    env.homeBranch = [] {
        if (const auto home = HomeBloc::current()) return home->state().branch;
        // Without a home shell (a page opened on its own) the signed-in shop is the branch.
        ShopBranch branch;
        const Json general = RequestPayloadExtensions::withGeneralBody(Json::object());
        if (general.contains("shop_id") && general["shop_id"].is_number_integer()) {
            branch.shopId = general["shop_id"].get<std::int64_t>();
        }
        return branch;
    };
    env.currentShiftLocalId = [] { return ShiftManager::instance().shiftLocalId(); };
    env.unsyncedOrders = [orders] { return int(orders->loadOrdesrBySynFlagsAndShiftLocalId().size()); };
    env.ui = ShiftUi::standard();
    return env;
}

HistoryShiftBloc::HistoryShiftBloc(HistoryShiftEnvironment environment, QObject* parent)
    : Bloc<HistoryShiftState>(HistoryShiftState{}, parent), env_(std::move(environment)) {
    on<HistoryShiftPageInitiated>(
        [this](const HistoryShiftPageInitiated&, Emitter<HistoryShiftState>& emitter) {
            try {
                pager_ = std::make_unique<Pager>(
                    [this](int page, QVariantList) { return loadPage(page); },
                    [](const RecentlyShift& shift) {
                        return shift.recentlyShiftId ? QString::number(*shift.recentlyShiftId)
                                                     : QString();
                    });
                HistoryShiftState next = state();
                next.selectedBranch = env_.homeBranch();
                next.needRefreshRecentlyShift = true;
                next.isLoading = false;
                next.loadCompleted = false;
                emitter(std::move(next));
            } catch (...) {
                env_.ui.reportError(std::current_exception());
            }
        });
    on<OnRefreshRecentlyShift>(
        [this](const OnRefreshRecentlyShift&, Emitter<HistoryShiftState>& emitter) -> QCoro::Task<void> {
            if (!pager_) co_return;
            try {
                co_await pager_->refreshData();
                HistoryShiftState next = state();
                next.listRecentlyShift = pager_->items();
                next.isFullPage = pager_->isFull();
                next.needRefreshRecentlyShift = false;
                next.isLoading = false;
                next.loadCompleted = true;
                next.isInit = false;
                emitter(std::move(next));
            } catch (...) {
                HistoryShiftState next = state();
                next.needRefreshRecentlyShift = false;
                next.isLoading = false;
                next.loadCompleted = true;
                emitter(std::move(next));
                env_.ui.reportError(std::current_exception());
            }
        });
    on<OnLoadMoreRecentlyShift>(
        [this](const OnLoadMoreRecentlyShift&, Emitter<HistoryShiftState>& emitter) -> QCoro::Task<void> {
            // Nothing to add once the last page is in, or before the first reload.
            if (!pager_ || state().isFullPage || state().isInit) co_return;
            HistoryShiftState loading = state();
            loading.isLoading = true;
            loading.needRefreshRecentlyShift = false;
            loading.loadCompleted = false;
            emitter(std::move(loading));
            try {
                co_await pager_->loadMoreData();
                HistoryShiftState next = state();
                next.listRecentlyShift = pager_->items();
                next.isFullPage = pager_->isFull();
                next.isLoading = false;
                next.loadCompleted = false;
                emitter(std::move(next));
            } catch (...) {
                env_.ui.reportError(std::current_exception());
            }
        },
        BlocConcurrency::droppable());
    on<OnChangeBranch>([this](const OnChangeBranch& event, Emitter<HistoryShiftState>& emitter) {
        HistoryShiftState next = state();
        next.selectedBranch = event.branch;
        next.needRefreshRecentlyShift = true;
        next.isLoading = false;
        next.loadCompleted = false;
        emitter(std::move(next));
    });
}

HistoryShiftBloc::~HistoryShiftBloc() = default;

QCoro::Task<HistoryShiftBloc::Pager::Page> HistoryShiftBloc::loadPage(int page) {
    const std::int64_t shopId = state().selectedBranch ? state().selectedBranch->shopId : 0;
    // Built before the await: g++ 12 mishandles braced temporaries inside co_await.
    Json filter = Json::object();
    filter["shop_id"] = shopId;
    filter["limit"] = kPageSize;
    filter["page"] = page;
    filter["custom_pagination"] = 1;
    RecentlyShiftDto dto = co_await env_.getAllRecentlyShift(std::move(filter));
    QList<RecentlyShift> shifts = dto.listItems;
    std::stable_sort(shifts.begin(), shifts.end(), [](const RecentlyShift& a, const RecentlyShift& b) {
        return a.openLocalRegdate.value_or(QString()) > b.openLocalRegdate.value_or(QString());
    });
    // The last page is the one whose number reaches "total"; a short page ends the list too, so
    // that an answer counting shifts instead of pages in "total" cannot make paging run on.
    const bool last = dto.currentPage >= dto.total || dto.listItems.size() < kPageSize;
    Pager::Page result(std::move(shifts), last);
    co_return result;
}

HistoryShiftTap HistoryShiftBloc::tapAction(const RecentlyShift& shift) const {
    if (!shift.isOpen()) return HistoryShiftTap::openDetail;
    const auto current = env_.currentShiftLocalId ? env_.currentShiftLocalId() : std::nullopt;
    if (current && shift.shiftLocalId == current && env_.unsyncedOrders && env_.unsyncedOrders() > 0) {
        return HistoryShiftTap::syncOrdersFirst;
    }
    return HistoryShiftTap::openClose;
}
