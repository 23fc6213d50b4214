#pragma once

#include <QDateTime>

#include <optional>

struct Menu;

// When a shop menu is offered: on its weekdays (Sunday 0; none listed means every day) and within
// its daily window, the start included and the end excluded (none or unreadable means all day).
// Times are the device's local time, read to the minute.
namespace MenuSchedule {

bool isValidAt(const Menu& menu, const QDateTime& at);

// The first moment after `now` at which the menu's validity changes, one second late so that a
// timer firing then reads the new minute; none when it never changes (no limits, or limits that
// keep it always on or always off). A moment strictly after now, so a timer re-armed from its own
// firing never fires again at once.
std::optional<QDateTime> nextChange(const Menu& menu, const QDateTime& now);

}  // namespace MenuSchedule
