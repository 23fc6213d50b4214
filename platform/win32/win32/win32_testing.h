#pragma once

// Controls of the POSIX stand-in that have no Windows counterpart: a fixed time zone and moment
// for tests, and what the window-manager calls recorded. Not available on Windows.

#if !defined(_WIN32)

#include <QByteArray>
#include <QDateTime>
#include <optional>

#include "win32/windows_api.h"

namespace win32 {

// The dark title-bar value last set on `hwnd` through DwmSetWindowAttribute, if any.
std::optional<bool> darkTitleBar(HWND hwnd);

// The registry file in use: $ZENTIL_WIN32_REGISTRY, else the file in the user's config folder.
QString registryFilePath();

namespace testing {

// Makes GetDynamicTimeZoneInformation describe the zone `zoneId` (an IANA name or a POSIX TZ
// rule) at the moment `at` (now when invalid), instead of the host's local zone. An unknown id
// makes it report TIME_ZONE_ID_INVALID.
void setTimeZone(const QByteArray& zoneId, const QDateTime& at = {});
void clearTimeZone();

}  // namespace testing
}  // namespace win32

#endif  // !_WIN32
