#pragma once

#include <QList>

#include <optional>

class QDateTime;
struct ShiftWorkingHours;

// Which of the shop's work shifts a shift opened now belongs to. A row qualifies on the days its
// `dateOfWeek` lists (Sunday 0) when the time of day lies between its start and end, both
// included. A row that ends before it starts runs overnight (22:00 to 06:00): it covers the
// evening of a listed day and the early hours of the day after it, so a cashier opening at
// 23:30 or at 01:00 gets the night shift rather than the first row. When no row qualifies the
// first row is taken; none only for an empty list.
class WorkingShiftChoice {
public:
    static std::optional<ShiftWorkingHours> choose(const QList<ShiftWorkingHours>& rows,
                                                   const QDateTime& now);
    static bool covers(const ShiftWorkingHours& row, const QDateTime& now);
};
