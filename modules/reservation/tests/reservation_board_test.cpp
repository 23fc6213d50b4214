#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTimeZone>

#include "common/clock.h"
#include "data/entities/table/area.h"
#include "data/reservation/reservation_dtos.h"
#include "reservation/reservation_calendar_date_time_view.h"
#include "reservation/reservation_calendar_layout.h"
#include "reservation/reservation_list_views.h"
#include "reservation/reservation_setting_bloc.h"
#include "reservation/reservation_setting_dto.h"
#include "reservation/reservation_utils.h"
#include "resources/s.h"
#include "sync_wait.h"

namespace {

QDateTime boardAt(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

ReservationDto occurrence(QDateTime start, QDateTime end) {
    ReservationDto r;
    r.start = start;
    r.end = end;
    r.customerName = QStringLiteral("Lan");
    return r;
}

class BoardTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
};

}  // namespace

TEST(ReservationSettingRecord, ReadsLenientlyAndWritesAllKeys) {
    const auto defaults = ReservationSettingDto::fromJson(
        ReservationSettingDto::mapFromOption(QStringLiteral("{oops")));
    EXPECT_EQ(defaults, ReservationSettingDto{});
    EXPECT_EQ(
        defaults.toJson().dump(),
        R"({"time_frame_flg":false,"time_frame_interval":null,"show_input_return_flg":true,)"
        R"("show_input_guest_count_flg":true,"show_input_room_count_flg":true,)"
        R"("room_table_display_mode_flg":true,"room_class_display_mode_flg":true,)"
        R"("display_by_date_time_flg":true,"display_by_date_room_flg":true,)"
        R"("display_by_room_time_flg":true,"display_duration":"this_week",)"
        R"("coming_in_value":15,"coming_in_unit":"minute","coming_out_value":2,"coming_out_unit":"hour"})");

    const auto s = ReservationSettingDto::fromJson(Json{{"time_frame_flg", "1"},
                                                        {"show_input_guest_count_flg", "no"},
                                                        {"coming_in_value", 30.9},
                                                        {"coming_out_value", 0},
                                                        {"coming_in_unit", "Hour"},
                                                        {"display_duration", "three_days"},
                                                        {"display_by_date_time_flg", 0},
                                                        {"display_by_date_room_flg", false},
                                                        {"display_by_room_time_flg", "false"},
                                                        {"room_table_display_mode_flg", "0"}});
    EXPECT_TRUE(s.timeFrameFlg);
    EXPECT_TRUE(s.showInputGuestCountFlg);
    EXPECT_EQ(s.comingInValue, 30);
    EXPECT_EQ(s.comingOutValue, 0);
    EXPECT_EQ(s.comingInUnit, ReservationTimeUnit::minute);
    EXPECT_EQ(s.displayDuration, ReservationDisplayDuration::thisWeek);
    EXPECT_EQ(s.visibleDisplayModes(), QList<ReservationDisplayMode>{ReservationDisplayMode::list});
    EXPECT_EQ(ReservationSettingDto::fromJson(
                  Json{{"coming_out_value", "2"}, {"coming_out_unit", "hour"}})
                  .comingOut(),
              std::chrono::minutes(120));
    EXPECT_EQ(
        ReservationSettingDto::fromJson(Json{{"show_input_return_flg", false}}).expectedDuration(),
        std::chrono::hours(1));
}

TEST(ReservationStatus, FollowsLeadTimesOrdersAndReceipts) {
    ReservationUtils::setCompletedStatusId(std::nullopt);
    const ReservationSettingDto setting;  // coming in 15 minutes
    auto b = occurrence(boardAt(2024, 3, 1, 18), boardAt(2024, 3, 1, 20));
    using R = ReservationDisplayStatus;
    EXPECT_EQ(ReservationUtils::getReservationStatus(b, setting, boardAt(2024, 3, 1, 17, 40)),
              R::booking);
    b.tables << Table{};
    EXPECT_EQ(ReservationUtils::getReservationStatus(b, setting, boardAt(2024, 3, 1, 17, 40)),
              R::setUp);
    EXPECT_EQ(ReservationUtils::getReservationStatus(b, setting, boardAt(2024, 3, 1, 17, 45)),
              R::comingIn);
    EXPECT_EQ(ReservationUtils::getReservationStatus(b, setting, boardAt(2024, 3, 1, 18)),
              R::overtime);

    b.order = ReservationOrderDto{};
    b.order->checkinTime = boardAt(2024, 3, 1, 18);
    b.order->paymentStatus = PaymentStatusEnum::paid;
    EXPECT_EQ(ReservationUtils::getReservationStatus(b, setting, boardAt(2024, 3, 1, 19, 44)),
              R::received);
    EXPECT_EQ(ReservationUtils::getReservationStatus(b, setting, boardAt(2024, 3, 1, 19, 45)),
              R::comingOut);
    b.paidInOrder = ReservationOrderDto{};
    b.paidInOrder->paymentStatus = PaymentStatusEnum::confirmed;
    EXPECT_EQ(ReservationUtils::getReservationStatus(b, setting, boardAt(2024, 3, 1, 19, 45)),
              R::completed);
    b.order->status = 5;
    EXPECT_EQ(ReservationUtils::getReservationStatus(b, setting, boardAt(2024, 3, 1, 19, 45)),
              R::cancelled);
}

TEST_F(BoardTexts, RelativeCaptions) {
    const QDateTime now = boardAt(2024, 3, 1, 12);
    EXPECT_EQ(ReservationUtils::getDisplayTimeStatus(now.addSecs(26 * 3600), now),
              QStringLiteral("Còn 1 ngày"));
    EXPECT_EQ(ReservationUtils::getDisplayTimeStatus(now.addSecs(5430), now),
              QStringLiteral("Còn 1h 30p"));
    EXPECT_EQ(ReservationUtils::getDisplayTimeStatus(now.addSecs(-5400), now),
              QStringLiteral("1h 30p trước"));
    EXPECT_EQ(ReservationUtils::getDisplayTimeStatus(now.addSecs(30), now),
              QStringLiteral("Còn 0p"));
    EXPECT_EQ(ReservationUtils::getDisplayTimeStatus(now, now), QStringLiteral("0p trước"));
}

TEST(ReservationWorkingTimes, MapsAndSlots) {
    const QList<ShopWorkingHourDto> hours = {
        ShopWorkingHourDto(DayOfWeek::monday, TimeOfDay{8, 0}, TimeOfDay{24, 0}, true,
                           TimeOfDay{12, 0}, TimeOfDay{13, 0}),
        ShopWorkingHourDto(DayOfWeek::tuesday, std::nullopt, std::nullopt),
        ShopWorkingHourDto(DayOfWeek::wednesday, TimeOfDay{8, 0}, TimeOfDay{20, 0}, true,
                           TimeOfDay{12, 0}, std::nullopt)};
    const auto working = ReservationUtils::workingTimes(hours);
    EXPECT_EQ(working.value(1, TimeRange({0, 0}, {0, 0})), TimeRange({8, 0}, {24, 0}));
    EXPECT_EQ(working.value(2, TimeRange({0, 0}, {0, 0})), TimeRange({0, 0}, {24, 0}));
    EXPECT_EQ(ReservationUtils::breakTimes(hours).keys(), QList<int>{1});
    EXPECT_EQ(
        ReservationUtils::generateListTimeOfDay(ReservationTimeInterval::oneHour, {22, 0}, {24, 0}),
        (QList<TimeOfDay>{{22, 0}, {23, 0}, {24, 0}}));
}

// Pages and columns step by calendar days in a zone with daylight saving: the week of the
// autumn change holds a 25-hour day, the one of the spring change a 23-hour day.
TEST(ReservationCalendarGrid, StepsByCalendarDaysAcrossDaylightSaving) {
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    struct Case {
        QDate first;
        QDate nextFirst;
    };
    for (const auto& c : {Case{QDate(2024, 10, 21), QDate(2024, 10, 28)},
                          Case{QDate(2024, 3, 25), QDate(2024, 4, 1)},
                          Case{QDate(2024, 3, 31), QDate(2024, 4, 7)}}) {
        const QDateTime from(c.first, QTime(0, 0), berlin);
        const QDateTime to(c.first.addDays(6), QTime(23, 59, 59, 900), berlin);
        QList<QDate> expected;
        for (int i = 0; i < 7; ++i) expected << c.first.addDays(i);
        EXPECT_EQ(CalendarGeometry::days(from, to), expected) << c.first.toString().toStdString();

        const auto next = CalendarGeometry::pageRange(from, to, 1);
        EXPECT_EQ(next.first, QDateTime(c.nextFirst, QTime(0, 0), berlin))
            << c.first.toString().toStdString();
        EXPECT_EQ(next.second, QDateTime(c.nextFirst.addDays(6), QTime(23, 59, 59, 900), berlin));
        const auto back = CalendarGeometry::pageRange(next.first, next.second, -1);
        EXPECT_EQ(back.first, from);
    }
    // A booking on the day after the change lands in that day's column.
    const QDateTime from(QDate(2024, 10, 21), QTime(0, 0), berlin);
    const QDateTime to(QDate(2024, 10, 27), QTime(23, 59), berlin);
    auto b = occurrence(QDateTime(QDate(2024, 10, 27), QTime(18, 0), berlin),
                        QDateTime(QDate(2024, 10, 27), QTime(19, 0), berlin));
    const auto layout = DateTimeGridLayout::build(from, to, {}, {b}, {}, 1200, from);
    ASSERT_EQ(layout.tiles.size(), 1);
    EXPECT_DOUBLE_EQ(layout.tiles[0].rect.left(),
                     CalendarGeometry::columnLeft(6, layout.columnWidth));
}

TEST(ReservationCalendarGrid, GeometryAndClusters) {
    QMap<int, TimeRange> hours;
    for (int d = 1; d <= 7; ++d) hours.insert(d, TimeRange({8, 30}, {21, 45}));
    EXPECT_EQ(CalendarGeometry::rows(hours).size(), 15);
    hours.insert(3, TimeRange({7, 0}, {23, 0}));
    EXPECT_EQ(CalendarGeometry::minTime(hours), (TimeOfDay{7, 0}));
    EXPECT_EQ(CalendarGeometry::maxTime(hours), (TimeOfDay{24, 0}));
    EXPECT_NEAR(CalendarGeometry::cellWidth(7, 400, 54), 48.2857, 1e-3);
    EXPECT_EQ(CalendarGeometry::cellWidth(20, 400, 54), 25);

    const QDateTime day = boardAt(2024, 3, 4);
    const QList<ReservationDto> three = {
        occurrence(boardAt(2024, 3, 4, 9), boardAt(2024, 3, 4, 10)),
        occurrence(boardAt(2024, 3, 4, 9, 30), boardAt(2024, 3, 4, 10, 30)),
        occurrence(boardAt(2024, 3, 4, 10), boardAt(2024, 3, 4, 11))};
    auto layout = DateTimeGridLayout::build(day, day, {}, three, {}, 1200, day);
    ASSERT_EQ(layout.tiles.size(), 3);
    for (const auto& t : layout.tiles) EXPECT_NEAR(t.rect.width(), layout.columnWidth / 3, 1e-9);
    layout = DateTimeGridLayout::build(day, day, {}, {three[0], three[2]}, {}, 1200, day);
    for (const auto& t : layout.tiles) EXPECT_NEAR(t.rect.width(), layout.columnWidth, 1e-9);
}

TEST_F(BoardTexts, DateTimeViewPaintsAndOpensTiles) {
    ManualClock clock(boardAt(2024, 3, 4, 7));
    Clock::setInstance(&clock);
    ReservationCalendarDateTimeView view;
    view.resize(900, 1200);
    ReservationCalendarDateTimeView::Inputs in;
    in.from = boardAt(2024, 3, 4);
    in.to = boardAt(2024, 3, 10, 23, 59);
    in.bookings = {occurrence(boardAt(2024, 3, 5, 9), boardAt(2024, 3, 5, 10))};
    view.setInputs(in);
    QImage image(view.size(), QImage::Format_ARGB32);
    QPainter painter(&image);
    view.paintTo(painter);
    painter.end();
    ASSERT_EQ(view.layout().tiles.size(), 1);
    const QRectF tile = view.layout().tiles[0].rect;
    const QPoint inside = (tile.center() + QPointF(view.layout().metrics.axisWidth,
                                                   view.layout().metrics.headerHeight))
                              .toPoint();
    EXPECT_NE(image.pixelColor(inside), QColor(Qt::white));
    Clock::setInstance(nullptr);
}

namespace {

struct FakeShops {
    std::int64_t signedIn = 1;
    QMap<std::int64_t, QString> texts;
    QList<std::int64_t> loadedFrom;
    QList<Json> posted;
    QList<QString> savedLocally;
    QList<QString> restarted;

    ReservationSettingEnvironment env() {
        ReservationSettingEnvironment e;
        e.signedInShopId = [this] { return signedIn; };
        e.loadSettingText = [this](std::int64_t shopId) -> QCoro::Task<std::optional<QString>> {
            loadedFrom << shopId;
            std::optional<QString> text;
            if (texts.contains(shopId)) text = texts.value(shopId);
            co_return text;
        };
        e.updateShopOptions = [this](Json changes) -> QCoro::Task<void> {
            posted << changes;
            co_return;
        };
        e.saveLocal = [this](const QString& text) { savedLocally << text; };
        e.restartNotifier = [this](const QString& key) { restarted << key; };
        return e;
    }
};

}  // namespace

TEST(ReservationSettingPage, LoadsAndSavesTheSameBranch) {
    FakeShops shops;
    shops.texts.insert(1, QStringLiteral(R"({"coming_in_value":30,"display_duration":"today"})"));
    shops.texts.insert(2, QStringLiteral(R"({"coming_in_value":20,"time_frame_interval":20})"));
    ReservationSettingBloc bloc(shops.env());
    syncWait(bloc.init(2));
    EXPECT_EQ(bloc.state().comingInValue, 15);  // 20 is not offered: shown and saved as 15
    EXPECT_EQ(bloc.state().selectedTimeFrameInterval, ReservationTimeInterval::quarter);
    bool saved = false;
    EXPECT_TRUE(syncWait(bloc.save([&] { saved = true; })));
    EXPECT_TRUE(saved);
    EXPECT_EQ(shops.loadedFrom, (QList<std::int64_t>{2, 2}));
    ASSERT_EQ(shops.posted.size(), 1);
    EXPECT_EQ(shops.posted[0]["shop_id"], 2);
    EXPECT_TRUE(shops.savedLocally.isEmpty());  // the signed-in shop's record is not overwritten
    EXPECT_EQ(shops.restarted, QList<QString>{QStringLiteral("event-in")});

    // Without a branch it is the signed-in shop, kept locally as well.
    ReservationSettingBloc own(shops.env());
    syncWait(own.init(std::nullopt));
    own.changeCreate(std::nullopt, ReservationTimeInterval::half, std::nullopt, std::nullopt,
                     std::nullopt);
    own.changeComingTime(std::nullopt, ReservationTimeUnit::hour, std::nullopt, std::nullopt);
    EXPECT_TRUE(own.state().timeFrameFlg);
    EXPECT_EQ(own.state().comingInValue, 1);
    EXPECT_TRUE(syncWait(own.save({})));
    EXPECT_EQ(shops.posted.last()["shop_id"], 1);
    ASSERT_EQ(shops.savedLocally.size(), 1);
    const Json written = Json::parse(shops.savedLocally[0].toStdString());
    EXPECT_EQ(written["time_frame_interval"], 30);
    EXPECT_EQ(written["display_duration"], "today");
}

TEST_F(BoardTexts, PaymentLinesOfTheBookingCard) {
    auto b = occurrence(boardAt(2024, 3, 4, 18), boardAt(2024, 3, 4, 20));
    EXPECT_TRUE(reservationPaymentLine(b, false, 3).isEmpty());
    b.order = ReservationOrderDto{};
    b.order->paidTotal = 50000;
    EXPECT_TRUE(reservationPaymentLine(b, false, 3).startsWith(QStringLiteral("Tiền cọc: ")));
    EXPECT_TRUE(reservationPaymentLine(b, true, 3).isEmpty());  // time slots: no deposit line
    b.order->status = 3;
    b.order->paymentStatus = PaymentStatusEnum::paid;
    EXPECT_TRUE(reservationPaymentLine(b, true, 3).startsWith(QStringLiteral("Đã thanh toán: ")));
    b.paymentCycleFlg = true;
    EXPECT_EQ(reservationPaymentLine(b, false, 3), QStringLiteral("Thanh toán định kỳ"));
}

// Renders the three board views; with ZENTIL_SCREENSHOT_DIR set they are kept as PNG files.
TEST_F(BoardTexts, ListTableAndCalendarViewsRender) {
    const QDateTime now = boardAt(2024, 3, 4, 8, 50);
    ManualClock clock(now);
    Clock::setInstance(&clock);
    Table t1;
    t1.tableId = 1;
    t1.name = QStringLiteral("Bàn 1");
    t1.areaId = 10;
    Table t2 = t1;
    t2.tableId = 2;
    t2.name = QStringLiteral("Bàn 2");
    Area area;
    area.areaId = 10;
    area.name = QStringLiteral("Tầng 1");
    auto a = occurrence(boardAt(2024, 3, 4, 9), boardAt(2024, 3, 4, 10));
    a.tables << t1;
    a.customerPhoneNumber = QStringLiteral("0901234567");
    auto b = occurrence(boardAt(2024, 3, 5, 18), boardAt(2024, 3, 5, 20));
    b.customerName = QStringLiteral("Minh");
    const QList<ReservationDto> bookings = {a, b};

    ReservationListView list;
    list.resize(800, 600);
    list.setData(bookings, {}, 2, now);
    int taps = 0;
    list.onTap = [&](const ReservationDto&) { ++taps; };
    ReservationTableView table;
    table.resize(800, 600);
    table.setData({area}, {{10, {t1, t2}}}, bookings, 1, now);
    ReservationCalendarDateTimeView calendar;
    calendar.resize(1000, 900);
    ReservationCalendarDateTimeView::Inputs in;
    in.from = boardAt(2024, 3, 4);
    in.to = boardAt(2024, 3, 10, 23, 59);
    for (int d = 1; d <= 7; ++d) in.workingTimes.insert(d, TimeRange({8, 0}, {22, 0}));
    in.bookings = bookings;
    calendar.setInputs(in);

    const QByteArray dir = qgetenv("ZENTIL_SCREENSHOT_DIR");
    const QList<QPair<QString, QWidget*>> views = {
        {QStringLiteral("reservation_list"), &list},
        {QStringLiteral("reservation_table"), &table},
        {QStringLiteral("reservation_calendar"), &calendar}};
    for (const auto& [name, widget] : views) {
        const QPixmap shot = widget->grab();
        EXPECT_FALSE(shot.isNull()) << name.toStdString();
        if (!dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + u'/' + name + QStringLiteral(".png"));
    }
    int cards = 0;
    for (QFrame* f : list.findChildren<QFrame*>())
        if (dynamic_cast<ReservationListItemCard*>(f)) ++cards;
    EXPECT_EQ(cards, 2);
    Clock::setInstance(nullptr);
}
