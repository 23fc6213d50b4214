#include <gtest/gtest.h>

#include <stdexcept>

#include <QCoreApplication>
#include <QPixmap>

#include "common/clock.h"
#include "reservation/reservation_list_bloc.h"
#include "reservation/reservation_list_page.h"
#include "reservation/reservation_list_views.h"
#include "resources/s.h"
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
            const ReservationListConfig out = config;
            co_return out;
        };
        e.getReservations = [this](ReservationQuery q) -> QCoro::Task<QList<ReservationDto>> {
            queries << q;
            if (failLoad) throw std::runtime_error("offline");
            // A copy: returning the member itself would hand it over once.
            const QList<ReservationDto> out = answer;
            co_return out;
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

    fakes.config.setting =
        ReservationSettingDto::fromJson(Json{{"display_by_date_time_flg", false},
                                             {"display_by_date_room_flg", false},
                                             {"room_table_display_mode_flg", false}});
    ReservationListBloc roomTime(fakes.env());
    syncWait(roomTime.init(std::nullopt));
    EXPECT_EQ(roomTime.state().displayMode, ReservationDisplayMode::calendarTableTime);
    EXPECT_EQ(roomTime.state().visibleDateFilterOptions,
              (QList<ReservationDateOption>{ReservationDateOption::customSingleDay,
                                            ReservationDateOption::today}));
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
    bloc.changeDateFilter(
        ReservationDateOption::thisMonth,
        ReservationDateOptions::range(ReservationDateOption::thisMonth, listAt(2024, 3, 6)));
    bloc.changeDisplayMode(ReservationDisplayMode::calendarDateTable);
    EXPECT_EQ(bloc.state().dateFilterOption, ReservationDateOption::next7Days);

    bloc.changeDisplayMode(ReservationDisplayMode::calendarTableTime);
    bloc.changeDateFilter(ReservationDateOption::customSingleDay,
                          {listAt(2024, 3, 20), listAt(2024, 3, 20)});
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
    bloc.changeListViewTab(0);   // already 0
    bloc.changeTableViewTab(1);  // already 1
    EXPECT_EQ(emitted, 0);
    bloc.changeListViewTab(2);
    EXPECT_TRUE(bloc.state().needRefresh);
}

TEST(ReservationListPage, LoadsOnOpenAndSwitchesBodies) {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    ManualClock clock(listAt(2024, 3, 6, 10));
    Clock::setInstance(&clock);
    ListFakes fakes;
    ReservationDto b;
    b.customerName = QStringLiteral("Lan");
    b.start = listAt(2024, 3, 6, 18);
    b.end = listAt(2024, 3, 6, 19);
    fakes.answer = {b};
    std::optional<ReservationDto> opened;
    ReservationListPage::Actions actions;
    actions.openEditor = [&](const std::optional<ReservationDto>& r, std::optional<QDateTime>,
                             std::optional<Table>) { opened = r; };
    ReservationListPage page(fakes.env(), actions, std::nullopt);
    page.resize(1000, 800);
    page.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(page.bloc().state().isInited);
    EXPECT_EQ(fakes.queries.size(), 1);  // the opening state asked for the bookings
    EXPECT_EQ(page.bloc().state().reservations.size(), 1);
    page.bloc().changeDisplayMode(ReservationDisplayMode::list);
    page.bloc().changeListViewTab(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes.queries.size(), 3);
    QCoreApplication::processEvents();
    int cards = 0;
    for (QFrame* f : page.findChildren<QFrame*>())
        if (dynamic_cast<ReservationListItemCard*>(f) && f->isVisible()) ++cards;
    EXPECT_EQ(cards, 1);
    const QPixmap shot = page.grab();
    EXPECT_FALSE(shot.isNull());
    const QByteArray dir = qgetenv("ZENTIL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/reservation_board.png"));
}
