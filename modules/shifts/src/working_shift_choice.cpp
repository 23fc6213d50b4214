#include "shifts/working_shift_choice.h"

#include "data/entities/shift/shift_working_hours.h"

#include <QDateTime>
#include <QTime>

namespace {

std::optional<QTime> workingShiftTime(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    // Stored as "HH:mm:ss"; some rows omit the seconds.
    QTime time = QTime::fromString(*text, QStringLiteral("HH:mm:ss"));
    if (!time.isValid()) time = QTime::fromString(*text, QStringLiteral("HH:mm"));
    if (!time.isValid()) return std::nullopt;
    return time;
}

// Sunday 0 … Saturday 6, as the rows store their days.
qint64 workingShiftDay(const QDate& date) {
    return date.dayOfWeek() % 7;
}

}  // namespace

bool WorkingShiftChoice::covers(const ShiftWorkingHours& row, const QDateTime& now) {
    const auto start = workingShiftTime(row.startTime);
    const auto end = workingShiftTime(row.endTime);
    if (!start || !end) return false;
    // Compared to the second, as the rows are written.
    const QTime time = QTime(now.time().hour(), now.time().minute(), now.time().second());
    const qint64 today = workingShiftDay(now.date());
    if (*start <= *end) {
        return *start <= time && time <= *end && row.dateOfWeek.contains(today);
    }
    if (time >= *start) return row.dateOfWeek.contains(today);
    if (time <= *end) return row.dateOfWeek.contains((today + 6) % 7);
    return false;
}

std::optional<ShiftWorkingHours> WorkingShiftChoice::choose(const QList<ShiftWorkingHours>& rows,
                                                            const QDateTime& now) {
    if (rows.isEmpty()) return std::nullopt;
    for (const ShiftWorkingHours& row : rows) {
        if (covers(row, now)) return row;
    }
    return rows.front();
}
