#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "win32/windows_api.h"

// What the device-clock channel reports, each read from Windows afresh at every call.
namespace device_time_guard {

struct AutoTimeStatus {
    std::string autoTimeStatus;     // "enabled", "disabled" or "error"
    std::string diagnosticMessage;  // "w32time.type:<value>" or "RegGetValueW failed:<status>"
};

// Whether the Windows Time service keeps the clock synchronised, from its "Type" value.
AutoTimeStatus readAutoTimeStatus();

// The local offset from UTC now, as "GMT+hh:mm" / "GMT-hh:mm"; nothing when the zone is unknown.
std::optional<std::string> readDeviceTimezone();
// "GMT" and the signed offset east of UTC, each part at least two digits; zero is "+".
std::string formatGmtOffset(int minutesEast);

// Milliseconds since the system started; unaffected by changes of the wall clock.
int64_t readMonotonicTimeMs();

// Asks the shell to open the date and time settings; true when it started them.
bool openDateTimeSettings();

// "boot_count:<BootId>" when Windows records a boot counter, else "boot_time:<ms>": the moment
// the system started by the wall clock now (milliseconds since 1970, UTC).
std::string computeBootMarker();

// UTF-8 of `text` up to its terminator, reading at most `maxUnits` code units; empty when the
// text is empty or cannot be converted.
std::string utf8FromUtf16(const WCHAR* text, size_t maxUnits = SIZE_MAX);

}  // namespace device_time_guard
