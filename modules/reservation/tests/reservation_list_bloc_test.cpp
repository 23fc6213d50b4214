#include <gtest/gtest.h>

#include <stdexcept>

#include "reservation/reservation_list_bloc.h"
#include "sync_wait.h"

namespace {

QDateTime listAt(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

struct ListFakes {
    ReservationListConfig config;
    QList<ReservationQuery> queries;
    QList<ReservationDto> answer;
    bool failLoad = false;
    QList<QString> errors;

    ReservationListEnvironment env() {
        ReservationListEnvironment e;
        e.loadConfig = [this](std::optional<std::int64_t>) -> QCoro::Task<ReservationListConfig> {
            co_return config;
        };
        e.getReservations = [this](ReservationQuery q) -> QCoro::Task<QList<ReservationDto>> {
            queries << q;
            if (failLoad) throw std::runtime_error("offline");
            co_return answer;
        };
        e.now = [] { return listAt(2024, 3, 6, 10); };  // a Wednesday
        e.showError = [this](const QString& m) { errors << m; };
        return e;
    }
};

}  // namespace

TEST(ReservationListBloc, OpensInTheFirstAllowedModeWithItsPeriod) {
    ListFakes fakes;
    fakes.config.setting.displayDuration = ReservationDisplayDuration::threeDays;
    ReservationListBloc bloc(fakes.env());
    syncWait(bloc.init(std::nullopt));
    EXPECT_EQ(bloc.state().displayMode, ReservationDisplayMode::calendarDateTime);
    EXPECT_EQ(bloc.state().dateFilterOption, ReservationDateOption::next3Days);
    EXPECT_EQ(bloc.state().dateRange.first, listAt(2024, 3, 6));
    EXPECT_EQ(bloc.state().dateRange.second.date(), QDate(2024, 3, 8));
    EXPECT_TRUE(bloc.state().needRefresh);

    fakes.config.setting = ReservationSettingDto::fromJson(
        Json{{"display_by_date_time_flg", false}, {"display_by_date_room_flg", false},
             {"room_table_display_mode_flg", false}});
    ReservationListBloc roomTime(fakes.env());
    syncWait(roomTime.init(std::nullopt));
    EXPECT_EQ(roomTime.state().displayMode, ReservationDisplayMode::calendarTableTime);
    EXPECT_EQ(roomTime.state().visibleDateFilterOptions,
              (QList<ReservationDateOption>{ReservationDateOption::customSingleDay, ReservationDateOption::today}));
}

TEST(ReservationListBloc, ModesPeriodsAndRequests) {
    ListFakes fakes;
    fakes.config.setting.displayDuration = ReservationDisplayDuration::sevenDays;
    for (int i = 1; i <= 15; ++i) {
        Table t;
        t.tableId = i;
        fakes.config.tables << t;
    }
    ReservationListBloc bloc(fakes.env());
    syncWait(bloc.init(std::nullopt));
    bloc.changeDisplayMode(ReservationDisplayMode::list);
    EXPECT_EQ(bloc.state().dateFilterOption, ReservationDateOption::next7Days);
    EXPECT_EQ(bloc.state().cachedCalendarMode, ReservationDisplayMode::calendarDateTime);
    bloc.changeDateFilter(ReservationDateOption::thisMonth,
                          ReservationDateOptions::range(ReservationDateOption::thisMonth, listAt(2024, 3, 6)));
    bloc.changeDisplayMode(ReservationDisplayMode::calendarDateTable);
    EXPECT_EQ(bloc.state().dateFilterOption, ReservationDateOption::next7Days);

    bloc.changeDisplayMode(ReservationDisplayMode::calendarTableTime);
    bloc.changeDateFilter(ReservationDateOption::customSingleDay, {listAt(2024, 3, 20), listAt(2024, 3, 20)});
    EXPECT_EQ(bloc.state().dateRange.second, QDateTime(QDate(2024, 3, 20), QTime(23, 59, 59, 900)));
    bloc.changeTableTimeViewPage(2);
    bloc.searchText = QStringLiteral("0901234567");
    syncWait(bloc.loadReservations());
    ASSERT_EQ(fakes.queries.size(), 1);
    EXPECT_EQ(fakes.queries[0].tableIds, QList<std::int64_t>{15});
    EXPECT_EQ(fakes.queries[0].keyword, QStringLiteral("901234567"));
    EXPECT_EQ(fakes.queries[0].from, QDate(2024, 3, 20));

    // A failed load keeps the bookings and reports the error.
    ReservationDto kept;
    kept.start = listAt(2024, 3, 20, 9);
    kept.end = listAt(2024, 3, 20, 10);
    fakes.answer = {kept};
    syncWait(bloc.loadReservations());
    fakes.failLoad = true;
    syncWait(bloc.loadReservations());
    EXPECT_EQ(bloc.state().reservations.size(), 1);
    EXPECT_FALSE(bloc.state().isLoading);
    EXPECT_EQ(fakes.errors.size(), 1);

    int emitted = 0;
    QObject::connect(&bloc, &ReservationListBloc::stateChanged, [&] { ++emitted; });
    bloc.changeListViewTab(0);  // already 0
    bloc.changeTableViewTab(1);  // already 1
    EXPECT_EQ(emitted, 0);
    bloc.changeListViewTab(2);
    EXPECT_TRUE(bloc.state().needRefresh);
}
