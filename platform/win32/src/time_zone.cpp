// The host's local time zone, described the way Windows describes its dynamic time zone for the
// current year: a standard bias, and a daylight bias and transition dates only when daylight time
// is observed this year.

#include <QMutex>
#include <QMutexLocker>
#include <QTimeZone>
#include <algorithm>
#include <cstring>

#include "win32/win32_testing.h"
#include "win32/windows_api.h"

namespace {

struct TimeZoneOverride {
    QByteArray zoneId;
    QDateTime at;
};

QMutex timeZoneOverrideMutex;
std::optional<TimeZoneOverride>& timeZoneOverride() {
    static std::optional<TimeZoneOverride> value;
    return value;
}

template <size_t N>
void timeZoneCopyName(WCHAR (&target)[N], const QString& name) {
    const size_t count = std::min(static_cast<size_t>(name.size()), N - 1);
    std::memcpy(target, name.utf16(), count * sizeof(WCHAR));
    target[count] = 0;
}

// An absolute transition date (wYear set), in the local time in force before the transition.
SYSTEMTIME timeZoneSystemTime(const QDateTime& utc, int offsetBeforeSeconds) {
    const QDateTime local = utc.toUTC().addSecs(offsetBeforeSeconds);
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(local.date().year());
    st.wMonth = static_cast<WORD>(local.date().month());
    st.wDayOfWeek = static_cast<WORD>(local.date().dayOfWeek() % 7);  // Sunday is 0
    st.wDay = static_cast<WORD>(local.date().day());
    st.wHour = static_cast<WORD>(local.time().hour());
    st.wMinute = static_cast<WORD>(local.time().minute());
    st.wSecond = static_cast<WORD>(local.time().second());
    return st;
}

}  // namespace

DWORD GetDynamicTimeZoneInformation(PDYNAMIC_TIME_ZONE_INFORMATION info) {
    if (info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return TIME_ZONE_ID_INVALID;
    }
    QTimeZone zone;
    QDateTime at;
    {
        QMutexLocker lock(&timeZoneOverrideMutex);
        if (const auto& fixed = timeZoneOverride()) {
            zone = QTimeZone(fixed->zoneId);
            at = fixed->at;
        } else {
            zone = QTimeZone::systemTimeZone();
        }
    }
    if (!zone.isValid()) {
        SetLastError(ERROR_INVALID_DATA);
        return TIME_ZONE_ID_INVALID;
    }
    if (!at.isValid()) at = QDateTime::currentDateTimeUtc();
    at = at.toUTC();

    const QTimeZone::OffsetData now = zone.offsetData(at);
    const int year = at.toTimeZone(zone).date().year();
    const QDateTime yearStart(QDate(year, 1, 1), QTime(0, 0), zone);
    const QDateTime yearEnd(QDate(year + 1, 1, 1), QTime(0, 0), zone);
    const QTimeZone::OffsetDataList transitions = zone.transitions(yearStart, yearEnd);

    // Zones whose data marks winter as a negative daylight saving (Europe/Dublin) are turned
    // around: Windows always calls the later offset daylight time and the earlier standard.
    int negativeSaving = std::min(0, now.daylightTimeOffset);
    for (const QTimeZone::OffsetData& t : transitions) {
        negativeSaving = std::min(negativeSaving, t.daylightTimeOffset);
    }
    const auto standardOffset = [&](const QTimeZone::OffsetData& d) {
        return d.standardTimeOffset + negativeSaving;
    };
    const auto daylightSaving = [&](const QTimeZone::OffsetData& d) {
        return d.daylightTimeOffset - negativeSaving;
    };

    *info = DYNAMIC_TIME_ZONE_INFORMATION{};
    info->Bias = -standardOffset(now) / 60;
    QString keyName = QString::fromLatin1(QTimeZone::ianaIdToWindowsId(zone.id()));
    if (keyName.isEmpty()) keyName = QString::fromUtf8(zone.id());
    timeZoneCopyName(info->TimeZoneKeyName, keyName);
    timeZoneCopyName(info->StandardName,
                     zone.displayName(QTimeZone::StandardTime, QTimeZone::LongName));

    // Daylight time this year: either in force now or entered or left at some transition.
    int daylightSeconds = daylightSaving(now);
    int previousOffset = zone.offsetData(yearStart.addSecs(-1)).offsetFromUtc;
    for (const QTimeZone::OffsetData& t : transitions) {
        if (daylightSaving(t) != 0) {
            if (daylightSeconds == 0) daylightSeconds = daylightSaving(t);
            info->DaylightDate = timeZoneSystemTime(t.atUtc, previousOffset);
        } else {
            info->StandardDate = timeZoneSystemTime(t.atUtc, previousOffset);
        }
        previousOffset = t.offsetFromUtc;
    }
    if (daylightSeconds == 0) {
        info->StandardDate = SYSTEMTIME{};
        info->DaylightDate = SYSTEMTIME{};
        return TIME_ZONE_ID_UNKNOWN;
    }
    info->DaylightBias = -daylightSeconds / 60;
    timeZoneCopyName(info->DaylightName,
                     zone.displayName(QTimeZone::DaylightTime, QTimeZone::LongName));
    return daylightSaving(now) != 0 ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

namespace win32::testing {

void setTimeZone(const QByteArray& zoneId, const QDateTime& at) {
    QMutexLocker lock(&timeZoneOverrideMutex);
    timeZoneOverride() = TimeZoneOverride{zoneId, at};
}

void clearTimeZone() {
    QMutexLocker lock(&timeZoneOverrideMutex);
    timeZoneOverride().reset();
}

}  // namespace win32::testing
