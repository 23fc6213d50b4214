#include "common/models/time_range.h"

#include <QStringList>
#include <climits>

#include "common/utils/double_text.h"

TimeOfDay TimeOfDay::operator+(std::chrono::minutes duration) const {
    const auto total = duration.count();
    const int minutes = minute + int(total % 60);
    TimeOfDay out;
    out.hour = hour + int(total / 60) + (minutes >= 60 ? 1 : 0);
    out.minute = minutes % 60;
    return out;
}

QString TimeOfDay::formattedString() const {
    return QStringLiteral("%1:%2")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}

std::optional<TimeOfDay> TimeOfDayUtils::tryParse(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QStringList parts = text->trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2) return std::nullopt;
    const auto h = DoubleText::parseInt(parts[0]);
    const auto m = DoubleText::parseInt(parts[1]);
    if (!h || !m || *h < INT_MIN || *h > INT_MAX || *m < INT_MIN || *m > INT_MAX) {
        return std::nullopt;
    }
    return TimeOfDay{int(*h), int(*m)};
}

TimeRange::TimeRange(TimeOfDay s, TimeOfDay e) : start(s), end(e) {
    if (end == TimeOfDay{0, 0} && TimeOfDay{0, 0} < start) end = TimeOfDay{24, 0};
}

std::optional<TimeRange> TimeRange::tryParse(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QStringList pieces = text->split(QLatin1Char('-'));
    const auto first = TimeOfDayUtils::tryParse(pieces.first());
    const auto last = TimeOfDayUtils::tryParse(pieces.last());
    if (!first || !last) return std::nullopt;
    return TimeRange(*first, *last);
}

bool TimeRange::operator<(const TimeRange& other) const {
    return start < other.start || (start == other.start && end < other.end);
}

QString TimeRange::encodedString() const {
    return start.formattedString() + QLatin1Char('-') + end.formattedString();
}

QString TimeRange::formattedString() const {
    return start.formattedString() + QStringLiteral(" - ") + end.formattedString();
}

bool TimeRange::conflictWith(const TimeRange& other, bool includeEdge) const {
    const TimeRange& later = (*this < other) ? other : *this;
    const TimeRange& earlier = (*this < other) ? *this : other;
    return includeEdge ? later.start <= earlier.end : later.start < earlier.end;
}

bool TimeRange::enclose(const TimeOfDay& time, bool includeStart, bool includeEnd) const {
    const bool afterStart = includeStart ? start < time : start <= time;
    const bool beforeEnd = includeEnd ? time <= end : time < end;
    return afterStart && beforeEnd;
}

QList<TimeOfDay> TimeRange::toTimes(std::chrono::minutes interval) const {
    QList<TimeOfDay> out;
    if (interval.count() < 1) return out;  // a zero step would never reach the end
    const int hours = int(interval.count() / 60);
    const int minutes = int(interval.count() % 60);
    TimeOfDay t = start;
    while (t <= end) {
        out.push_back(t);
        int minute = t.minute + minutes;
        int hour = t.hour + hours;
        if (minute > 59) {
            hour += 1;
            minute -= 60;
        }
        t = TimeOfDay{hour, minute};
    }
    return out;
}
