#include "ordering/product/menu_schedule.h"

#include <QList>

#include <algorithm>
#include <vector>

#include "common/models/time_range.h"
#include "data/entities/catalogue/menu.h"

namespace {

// QDate counts Monday 1 to Sunday 7; menus count Sunday 0 to Saturday 6.
int menuScheduleWeekday(const QDate& date) { return date.dayOfWeek() % 7; }

// The window to check, none when the menu is limited by no time.
std::optional<TimeRange> menuScheduleWindow(const Menu& menu) {
    std::optional<TimeRange> range = menu.applyTimeRange();
    if (!range || range->isAllDay()) return std::nullopt;
    return range;
}

}  // namespace

namespace MenuSchedule {

bool isValidAt(const Menu& menu, const QDateTime& at) {
    if (const auto days = menu.applyWeekdays(); days && !days->isEmpty()) {
        if (!days->contains(menuScheduleWeekday(at.date()))) return false;
    }
    if (const auto window = menuScheduleWindow(menu)) {
        const TimeOfDay time{at.time().hour(), at.time().minute()};
        if (!(window->start <= time && time < window->end)) return false;
    }
    return true;
}

std::optional<QDateTime> nextChange(const Menu& menu, const QDateTime& now) {
    const auto days = menu.applyWeekdays();
    const bool limitedByDay = days && !days->isEmpty();
    const auto window = menuScheduleWindow(menu);
    if (!limitedByDay && !window) return std::nullopt;

    // Validity only changes at midnight and at the window's edges, so checking those moments in
    // the coming eight days finds the next change, if there is one.
    std::vector<QDateTime> edges;
    const QDate today = now.date();
    for (int offset = 0; offset <= 8; ++offset) {
        const QDate day = today.addDays(offset);
        edges.emplace_back(day, QTime(0, 0));
        if (window) {
            for (const TimeOfDay& edge : {window->start, window->end}) {
                if (edge.totalMinutes() >= 24 * 60) continue;  // 24:00 is the next midnight
                edges.emplace_back(day, QTime(edge.hour, edge.minute));
            }
        }
    }
    std::sort(edges.begin(), edges.end());
    const bool validNow = isValidAt(menu, now);
    // Compared to the minute: the moment now falls in counts as now.
    const QDateTime minuteNow(now.date(), QTime(now.time().hour(), now.time().minute()));
    for (const QDateTime& edge : edges) {
        if (edge <= minuteNow) continue;
        if (isValidAt(menu, edge) != validNow) return edge.addSecs(1);
    }
    return std::nullopt;
}

}  // namespace MenuSchedule
