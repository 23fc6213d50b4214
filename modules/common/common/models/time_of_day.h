#pragma once

#include <QString>
#include <chrono>
#include <compare>
#include <optional>

// A time of day without a date. Hours are not wrapped: adding to 23:30 may give 24:30, and a
// range may end at 24:00 (midnight at the end of the day).
struct TimeOfDay {
    int hour = 0;
    int minute = 0;

    constexpr auto operator<=>(const TimeOfDay&) const = default;  // hour, then minute

    constexpr int totalMinutes() const { return hour * 60 + minute; }
    // This minus the other, in whole minutes.
    constexpr std::chrono::minutes difference(const TimeOfDay& other) const {
        return std::chrono::minutes(totalMinutes() - other.totalMinutes());
    }
    // Callers add whole hours and quarter hours, never negative durations.
    TimeOfDay operator+(std::chrono::minutes duration) const;
    // "HH:mm".
    QString formattedString() const;
};

struct TimeOfDayUtils {
    // "7:5" is 07:05, "10:30:45" is 10:30; fewer than two numbers give null. Not range-checked.
    static std::optional<TimeOfDay> tryParse(const std::optional<QString>& text);
};
