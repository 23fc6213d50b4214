#pragma once

#include <QList>
#include <QString>
#include <chrono>
#include <optional>

#include "common/models/time_of_day.h"

// A span within one day between two times of day, written on the wire as "08:00-17:30".
struct TimeRange {
    TimeOfDay start;
    TimeOfDay end;

    // An end of 00:00 that lies before a start after 00:00 is stored as 24:00.
    TimeRange(TimeOfDay start, TimeOfDay end);

    // The first and last "-"-separated pieces as times; "08:00" alone is the moment 08:00-08:00.
    static std::optional<TimeRange> tryParse(const std::optional<QString>& text);

    bool operator==(const TimeRange&) const = default;
    // By start, then by end.
    bool operator<(const TimeRange& other) const;

    bool isMoment() const { return start == end; }
    bool isAllDay() const { return start == TimeOfDay{0, 0} && end == TimeOfDay{23, 59}; }
    QString encodedString() const;    // "08:00-17:30"
    QString formattedString() const;  // "08:00 - 17:30"
    // end - start; 24:00 counts as the following midnight; negative when end is before start.
    std::chrono::minutes duration() const { return end.difference(start); }

    // Only the later start and the earlier end are compared, so a range inside another
    // conflicts with it; with includeEdge, ranges that only touch conflict too.
    bool conflictWith(const TimeRange& other, bool includeEdge = true) const;
    // With includeStart the start itself lies outside (strictly after it); with includeEnd the
    // end itself lies inside.
    bool enclose(const TimeOfDay& time, bool includeStart = true, bool includeEnd = true) const;
    // The times from start up to and including end, stepping by the interval (at least one
    // minute; hours are not wrapped at 24).
    QList<TimeOfDay> toTimes(std::chrono::minutes interval = std::chrono::hours(1)) const;
};
