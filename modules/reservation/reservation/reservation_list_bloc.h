#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/models/time_range.h"
#include "data/entities/shop/shop_working_hour.h"
#include "data/entities/table/area.h"
#include "data/entities/table/table.h"
#include "data/reservation/reservation_dtos.h"
#include "reservation/reservation_setting_dto.h"

// The periods the board's date filter offers.
enum class ReservationDateOption {
    customRange,
    customSingleDay,
    today,
    tomorrow,
    thisWeek,
    next3Days,
    next7Days,
    thisMonth
};

using DateRange = QPair<QDateTime, QDateTime>;

namespace ReservationDateOptions {
// The option's period as seen at `now`: from 00:00 of its first day to the end of its last.
DateRange range(ReservationDateOption option, const QDateTime& now);
bool isSingleDay(ReservationDateOption option);
QList<ReservationDateOption> forMode(ReservationDisplayMode mode);
ReservationDateOption defaultFor(ReservationDisplayMode mode, const ReservationSettingDto& setting);
}  // namespace ReservationDateOptions

struct ReservationListState {
    bool isInited = false;
    bool rebuildFilter = false;
    bool rebuildHeader = false;
    bool rebuildBody = false;
    bool needRefresh = false;
    ReservationSettingDto setting;
    QList<ReservationDateOption> visibleDateFilterOptions;
    ReservationDateOption dateFilterOption = ReservationDateOption::today;
    DateRange dateRange;
    std::optional<std::int64_t> branchShopId;
    QList<ReservationDisplayMode> visibleDisplayModes;
    ReservationDisplayMode displayMode = ReservationDisplayMode::list;
    std::optional<ReservationDisplayMode> cachedCalendarMode;
    QList<ShopWorkingHourDto> shopWorkingHours;
    QMap<int, TimeRange> workingTimes;
    QMap<int, TimeRange> breakTimes;
    bool isLoading = false;
    QList<ReservationDto> reservations;
    QList<Area> allAreas;
    QList<Table> allTables;
    QMap<std::int64_t, QList<Table>> mapTables;
    int tableTimePageIndex = 0;
    int tableTabIndex = 1;
    int listTabIndex = 0;
    std::optional<Table> selectedTable;

    int tableTimePageCount() const;
    // A copy with the one-shot flags cleared, ready for a handler to set its own.
    ReservationListState copy() const;
};

struct ReservationListConfig {
    ReservationSettingDto setting;
    QList<Area> areas;
    QList<Table> tables;
    QList<ShopWorkingHourDto> workingHours;
    std::int64_t completedStatusId = -1;
};

struct ReservationQuery {
    QDate from;
    QDate to;
    QList<std::int64_t> tableIds;
    std::optional<QString> keyword;
    std::optional<std::int64_t> shopId;
};

struct ReservationListEnvironment {
    std::function<QCoro::Task<ReservationListConfig>(std::optional<std::int64_t> shopId)>
        loadConfig;
    std::function<QCoro::Task<QList<ReservationDto>>(ReservationQuery query)> getReservations;
    std::function<QDateTime()> now;
    std::function<void(const QString& message)> showError;
};

// The booking board's state machine: configuration, display modes, the period, the views'
// tabs and pages, and the bookings of the period.
class ReservationListBloc : public QObject {
    Q_OBJECT
public:
    explicit ReservationListBloc(ReservationListEnvironment env, QObject* parent = nullptr);

    const ReservationListState& state() const { return state_; }
    QString searchText;

    QCoro::Task<void> init(std::optional<std::int64_t> branchShopId);
    QCoro::Task<void> loadReservations();
    void changeDisplayMode(ReservationDisplayMode mode);
    void changeDateFilter(ReservationDateOption option, DateRange range);
    void selectTableFilter(std::optional<Table> table);
    void changeTableTimeViewPage(int index);
    void changeTableViewTab(int index);
    void changeListViewTab(int index);

Q_SIGNALS:
    void stateChanged();

private:
    void emitState(ReservationListState next);
    // The loading and loaded states, built outside the load's coroutine frame.
    void emitLoading();
    void emitLoaded(std::optional<QList<ReservationDto>> bookings);

    ReservationListEnvironment env_;
    ReservationListState state_;
};
