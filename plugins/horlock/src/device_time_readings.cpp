#include "device_time_readings.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace device_time_guard {
namespace {

constexpr const WCHAR* kReadingsTimeServiceKey =
    ZENTIL_W("SYSTEM\\CurrentControlSet\\Services\\W32Time\\Parameters");
constexpr const WCHAR* kReadingsPrefetchKey = ZENTIL_W(
    "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory "
    "Management\\PrefetchParameters");

// File time (100 ns units since 1601) of 1970-01-01 00:00 UTC, in milliseconds.
constexpr int64_t kReadingsUnixEpochFileTimeMs = 11644473600000LL;

bool readingsIsSynchronisedType(const std::string& type) {
    return type == "NTP" || type == "NT5DS" || type == "AllSync";
}

}  // namespace

AutoTimeStatus readAutoTimeStatus() {
    // 64 code units, terminator included: a longer value is reported as too long, not cut.
    WCHAR buffer[64] = {};
    DWORD size = sizeof(buffer);
    const LSTATUS status = RegGetValueW(HKEY_LOCAL_MACHINE, kReadingsTimeServiceKey,
                                        ZENTIL_W("Type"), RRF_RT_REG_SZ, nullptr, buffer, &size);
    if (status != ERROR_SUCCESS) {
        return {"error", "RegGetValueW failed:" + std::to_string(static_cast<long>(status))};
    }
    const std::string type = utf8FromUtf16(buffer, sizeof(buffer) / sizeof(buffer[0]));
    return {readingsIsSynchronisedType(type) ? "enabled" : "disabled", "w32time.type:" + type};
}

std::string formatGmtOffset(int minutesEast) {
    const int magnitude = std::abs(minutesEast);
    char text[32];
    std::snprintf(text, sizeof(text), "GMT%c%02d:%02d", minutesEast < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
    return text;
}

std::optional<std::string> readDeviceTimezone() {
    DYNAMIC_TIME_ZONE_INFORMATION info{};
    const DWORD id = GetDynamicTimeZoneInformation(&info);
    if (id == TIME_ZONE_ID_INVALID) return std::nullopt;
    // UTC = local time + bias.
    LONG bias = info.Bias;
    if (id == TIME_ZONE_ID_STANDARD) {
        bias += info.StandardBias;
    } else if (id == TIME_ZONE_ID_DAYLIGHT) {
        bias += info.DaylightBias;
    }
    return formatGmtOffset(-static_cast<int>(bias));
}

int64_t readMonotonicTimeMs() {
    return static_cast<int64_t>(GetTickCount64());
}

bool openDateTimeSettings() {
    const HINSTANCE result =
        ShellExecuteW(nullptr, ZENTIL_W("open"), ZENTIL_W("ms-settings:dateandtime"), nullptr,
                      nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<intptr_t>(result) > 32;
}

std::string computeBootMarker() {
    DWORD bootId = 0;
    DWORD size = sizeof(bootId);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kReadingsPrefetchKey, ZENTIL_W("BootId"), RRF_RT_REG_DWORD,
                     nullptr, &bootId, &size) == ERROR_SUCCESS) {
        return "boot_count:" + std::to_string(bootId);
    }
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const uint64_t units = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    const int64_t wallMs = static_cast<int64_t>(units / 10000) - kReadingsUnixEpochFileTimeMs;
    const int64_t bootMs = wallMs - static_cast<int64_t>(GetTickCount64());
    return "boot_time:" + std::to_string(bootMs);
}

std::string utf8FromUtf16(const WCHAR* text, size_t maxUnits) {
    if (text == nullptr) return {};
    size_t length = 0;
    while (length < maxUnits && length < static_cast<size_t>(INT_MAX) && text[length] != 0) {
        ++length;
    }
    if (length == 0) return {};
    const int count = static_cast<int>(length);
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, count, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string out(static_cast<size_t>(size), '\0');
    const int written =
        WideCharToMultiByte(CP_UTF8, 0, text, count, out.data(), size, nullptr, nullptr);
    if (written <= 0) return {};
    out.resize(static_cast<size_t>(written));
    return out;
}

}  // namespace device_time_guard
