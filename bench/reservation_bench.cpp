// The date-and-time grid of the reservation board over a 31-day month with 600 bookings: the
// layout (columns by day, side-by-side clusters, statuses) and painting it all onto an image
// the size of a desktop window. Goal: under 50 ms for both together.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "data/reservation/reservation_dtos.h"
#include "reservation/reservation_calendar_date_time_view.h"
#include "reservation/reservation_calendar_layout.h"
#include "resources/app_locale.h"
#include "resources/s.h"

namespace {

void reservationEnsureApplication() {
    static int argc = 3;
    static char name[] = "reservation_bench";
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static QApplication application(argc, argv);
    static bool texts = (S::load(AppLocale{QStringLiteral("vi"), std::nullopt}), true);
    (void)texts;
}

// Bookings spread over the days and the opening hours, some of them overlapping.
QList<ReservationDto> reservationBookings(const QDate& first, int count) {
    QList<ReservationDto> out;
    for (int i = 0; i < count; ++i) {
        ReservationDto r;
        const QDate day = first.addDays(i % 31);
        const int startMinutes = 8 * 60 + (i * 37) % (13 * 60);
        r.start = QDateTime(day, QTime(startMinutes / 60, startMinutes % 60));
        r.end = r.start.addSecs(60 * (30 + (i * 13) % 120));
        r.customerName = QStringLiteral("Khách %1").arg(i);
        Table t;
        t.tableId = i % 20;
        t.name = QStringLiteral("Bàn %1").arg(i % 20);
        r.tables << t;
        out << r;
    }
    return out;
}

void BM_MonthGridLayoutAndPaint(benchmark::State& state) {
    reservationEnsureApplication();
    const QDate first(2024, 3, 1);
    ReservationCalendarDateTimeView::Inputs in;
    in.from = QDateTime(first, QTime(0, 0));
    in.to = QDateTime(first.addDays(30), QTime(23, 59, 59));
    for (int d = 1; d <= 7; ++d) in.workingTimes.insert(d, TimeRange({8, 0}, {22, 0}));
    in.breakTimes.insert(1, TimeRange({12, 0}, {13, 0}));
    in.bookings = reservationBookings(first, 600);
    ReservationCalendarDateTimeView view;
    view.resize(1600, 1200);
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.setInputs(in);
        QPainter painter(&image);
        view.paintTo(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["tiles"] = double(view.layout().tiles.size());
}
BENCHMARK(BM_MonthGridLayoutAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
