#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "common/paging/load_more_helper.h"
#include "data/entities/shift/recently_shift.h"
#include "data/entities/shop/shop_branch.h"
#include "shifts/shift_ui.h"

struct HistoryShiftState {
    std::optional<ShopBranch> selectedBranch;
    bool needRefreshRecentlyShift = false;
    bool isFullPage = false;
    QList<RecentlyShift> listRecentlyShift;
    bool isLoading = false;
    bool loadCompleted = false;
    bool isInit = true;
};

struct HistoryShiftPageInitiated {};
struct OnRefreshRecentlyShift {};
struct OnLoadMoreRecentlyShift {};
struct OnChangeBranch {
    ShopBranch branch;
};

// What the history reads and asks; `standard()` takes them from ShiftUseCase, the home shell,
// ShiftManager and the stored orders.
struct HistoryShiftEnvironment {
    std::function<QCoro::Task<RecentlyShiftDto>(Json)> getAllRecentlyShift;
    std::function<ShopBranch()> homeBranch;
    std::function<std::optional<std::int64_t>()> currentShiftLocalId;
    std::function<int()> unsyncedOrders;
    ShiftUi ui;

    static HistoryShiftEnvironment standard();
};

// What a tap on a shift's card leads to.
enum class HistoryShiftTap { openDetail, openClose, syncOrdersFirst };

// The shop's recent shifts, newest first, 20 a page. A reload replaces the list and forgets the
// shifts seen; a next page appends only shifts not shown yet, and only one runs at a time.
class HistoryShiftBloc : public Bloc<HistoryShiftState> {
public:
    static constexpr int kPageSize = 20;

    explicit HistoryShiftBloc(HistoryShiftEnvironment environment, QObject* parent = nullptr);
    ~HistoryShiftBloc() override;

    // A closed shift opens its detail; an open one the close page, unless it is this device's
    // shift and some of its orders still wait for upload.
    HistoryShiftTap tapAction(const RecentlyShift& shift) const;

private:
    using Pager = LoadMoreHelper<RecentlyShift, QString>;
    QCoro::Task<Pager::Page> loadPage(int page);

    HistoryShiftEnvironment env_;
    std::unique_ptr<Pager> pager_;
};
