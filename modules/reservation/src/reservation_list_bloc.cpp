#include "reservation/reservation_list_bloc.h"

#include <exception>

#include "reservation/reservation_list_rules.h"
#include "reservation/reservation_utils.h"

namespace reservation_list_bloc_detail {
QDateTime dayStart(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}
QDateTime dayEnd(const QDate& d) {
    return QDateTime(d, QTime(23, 59, 59, 999));
}
}  // namespace reservation_list_bloc_detail

DateRange ReservationDateOptions::range(ReservationDateOption o, const QDateTime& now) {
    namespace d = reservation_list_bloc_detail;
    const QDate today = now.date();
    switch (o) {
        case ReservationDateOption::tomorrow:
            return {d::dayStart(today.addDays(1)), d::dayEnd(today.addDays(1))};
        case ReservationDateOption::thisWeek: {
            const QDate monday = today.addDays(1 - today.dayOfWeek());
            return {d::dayStart(monday), d::dayEnd(monday.addDays(6))};
        }
        case ReservationDateOption::next3Days:
            return {d::dayStart(today), d::dayEnd(today.addDays(2))};
        case ReservationDateOption::next7Days:
            return {d::dayStart(today), d::dayEnd(today.addDays(6))};
        case ReservationDateOption::thisMonth: {
            const QDate first(today.year(), today.month(), 1);
            return {d::dayStart(first), d::dayEnd(first.addDays(first.daysInMonth() - 1))};
        }
        default:
            return {d::dayStart(today), d::dayEnd(today)};
    }
}

bool ReservationDateOptions::isSingleDay(ReservationDateOption o) {
    return o == ReservationDateOption::today || o == ReservationDateOption::tomorrow ||
           o == ReservationDateOption::customSingleDay;
}

QList<ReservationDateOption> ReservationDateOptions::forMode(ReservationDisplayMode m) {
    using O = ReservationDateOption;
    switch (m) {
        case ReservationDisplayMode::calendarTableTime:
            return {O::customSingleDay, O::today};
        case ReservationDisplayMode::calendarDateTime:
        case ReservationDisplayMode::calendarDateTable:
            return {O::customRange, O::today, O::tomorrow, O::thisWeek, O::next3Days, O::next7Days};
        default:
            return {O::customRange, O::today,     O::tomorrow, O::thisWeek,
                    O::next3Days,   O::next7Days, O::thisMonth};
    }
}

ReservationDateOption ReservationDateOptions::defaultFor(ReservationDisplayMode m,
                                                         const ReservationSettingDto& s) {
    if (m == ReservationDisplayMode::calendarTableTime) return ReservationDateOption::today;
    switch (s.displayDuration) {
        case ReservationDisplayDuration::today:
            return ReservationDateOption::today;
        case ReservationDisplayDuration::thisWeek:
            return ReservationDateOption::thisWeek;
        case ReservationDisplayDuration::threeDays:
            return ReservationDateOption::next3Days;
        case ReservationDisplayDuration::sevenDays:
            return ReservationDateOption::next7Days;
    }
    return ReservationDateOption::thisWeek;
}

int ReservationListState::tableTimePageCount() const {
    return ReservationListRules::tableTimePageCount(int(allTables.size()));
}

ReservationListState ReservationListState::copy() const {
    ReservationListState c = *this;
    c.rebuildFilter = c.rebuildHeader = c.rebuildBody = c.needRefresh = false;
    return c;
}

ReservationListBloc::ReservationListBloc(ReservationListEnvironment env, QObject* parent)
    : QObject(parent), env_(std::move(env)) {}

void ReservationListBloc::emitState(ReservationListState next) {
    state_ = std::move(next);
    Q_EMIT stateChanged();
}

QCoro::Task<void> ReservationListBloc::init(std::optional<std::int64_t> branchShopId) {
    try {
        const ReservationListConfig config = co_await env_.loadConfig(branchShopId);
        ReservationUtils::setCompletedStatusId(config.completedStatusId);
        ReservationListState s;
        s.isInited = s.rebuildFilter = s.rebuildHeader = s.rebuildBody = s.needRefresh = true;
        s.setting = config.setting;
        s.visibleDisplayModes = config.setting.visibleDisplayModes();
        s.displayMode = s.visibleDisplayModes.first();
        s.visibleDateFilterOptions = ReservationDateOptions::forMode(s.displayMode);
        s.dateFilterOption = ReservationDateOptions::defaultFor(s.displayMode, s.setting);
        s.dateRange = ReservationDateOptions::range(s.dateFilterOption, env_.now());
        s.branchShopId = branchShopId;
        s.allAreas = config.areas;
        s.allTables = config.tables;
        for (const auto& t : config.tables) s.mapTables[t.areaId.value_or(-1)] << t;
        s.shopWorkingHours = config.workingHours;
        s.workingTimes = ReservationUtils::workingTimes(config.workingHours);
        s.breakTimes = ReservationUtils::breakTimes(config.workingHours);
        emitState(s);
    } catch (const std::exception& e) {
        if (env_.showError) env_.showError(QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> ReservationListBloc::loadReservations() {
    const ReservationDisplayMode mode = state_.displayMode;
    if (!ReservationDisplayModes::isCalendar(mode)) emitLoading();
    ReservationQuery q;
    q.from = state_.dateRange.first.date();
    q.to = state_.dateRange.second.date();
    if (mode == ReservationDisplayMode::calendarTableTime)
        q.tableIds =
            ReservationListRules::tablePageIds(state_.allTables, state_.tableTimePageIndex);
    q.keyword = ReservationListRules::keyword(searchText);
    q.shopId = state_.branchShopId;
    try {
        const QList<ReservationDto> loaded = co_await env_.getReservations(q);
        emitLoaded(ReservationListRules::keptForMode(loaded, mode, state_.setting, env_.now()));
    } catch (const std::exception& e) {
        emitLoaded(std::nullopt);
        if (env_.showError) env_.showError(QString::fromUtf8(e.what()));
    }
}

void ReservationListBloc::emitLoaded(std::optional<QList<ReservationDto>> bookings) {
    ReservationListState s = state_.copy();
    s.rebuildBody = true;
    s.isLoading = false;
    if (bookings) s.reservations = std::move(*bookings);
    emitState(s);
}

void ReservationListBloc::emitLoading() {
    ReservationListState loading = state_.copy();
    loading.rebuildBody = loading.isLoading = true;
    emitState(loading);
}

void ReservationListBloc::changeDisplayMode(ReservationDisplayMode mode) {
    if (mode == state_.displayMode) return;
    using O = ReservationDateOption;
    ReservationListState s = state_.copy();
    s.visibleDateFilterOptions = ReservationDateOptions::forMode(mode);
    std::optional<O> option;
    if (mode == ReservationDisplayMode::calendarTableTime)
        option = O::today;
    else if (ReservationDisplayModes::isCalendar(mode) &&
             (s.dateFilterOption == O::customRange || s.dateFilterOption == O::thisMonth ||
              s.dateFilterOption == O::customSingleDay))
        option = ReservationDateOptions::defaultFor(mode, s.setting);
    if (option) {
        s.dateFilterOption = *option;
        s.dateRange = ReservationDateOptions::range(*option, env_.now());
    }
    if (ReservationDisplayModes::isCalendar(state_.displayMode))
        s.cachedCalendarMode = state_.displayMode;
    s.displayMode = mode;
    s.rebuildFilter = s.rebuildHeader = s.rebuildBody = s.needRefresh = true;
    emitState(s);
}

void ReservationListBloc::changeDateFilter(ReservationDateOption option, DateRange range) {
    if (option == state_.dateFilterOption && range == state_.dateRange) return;
    ReservationListState s = state_.copy();
    const ReservationDisplayMode mode = s.displayMode;
    if (mode == ReservationDisplayMode::calendarTableTime) {
        // One calendar day, whatever its length in hours.
        range = {range.first, range.first.addDays(1)};
    } else if (ReservationDisplayModes::isCalendar(mode) &&
               ReservationDateOptions::isSingleDay(option)) {
        int days = 1;
        switch (s.setting.displayDuration) {
            case ReservationDisplayDuration::sevenDays:
            case ReservationDisplayDuration::thisWeek:
                days = 7;
                break;
            case ReservationDisplayDuration::threeDays:
                days = 3;
                break;
            case ReservationDisplayDuration::today:
                days = 1;
                break;
        }
        const QDate first = range.first.date();
        range = {QDateTime(first, QTime(0, 0)),
                 QDateTime(first.addDays(days - 1), QTime(23, 59, 59, 999))};
    }
    range.second = range.second.addMSecs(-100);
    s.dateFilterOption = option;
    s.dateRange = range;
    s.rebuildFilter = s.needRefresh = true;
    emitState(s);
}

void ReservationListBloc::selectTableFilter(std::optional<Table> table) {
    ReservationListState s = state_.copy();
    s.selectedTable = std::move(table);
    s.rebuildHeader = s.rebuildBody = true;
    emitState(s);
}

void ReservationListBloc::changeTableTimeViewPage(int index) {
    ReservationListState s = state_.copy();
    s.tableTimePageIndex = index;
    s.rebuildBody = s.needRefresh = true;
    emitState(s);
}

void ReservationListBloc::changeTableViewTab(int index) {
    if (index == state_.tableTabIndex) return;
    ReservationListState s = state_.copy();
    s.tableTabIndex = index;
    s.rebuildBody = true;
    emitState(s);
}

void ReservationListBloc::changeListViewTab(int index) {
    if (index == state_.listTabIndex) return;
    ReservationListState s = state_.copy();
    s.listTabIndex = index;
    s.rebuildBody = s.needRefresh = true;
    emitState(s);
}
