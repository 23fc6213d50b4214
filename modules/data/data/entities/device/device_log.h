#pragma once

#include <QString>
#include <cstdint>

struct DeviceLogResponse;

// One device code signed in on this computer before, for the sign-in history.
struct DeviceLog {
    QString deviceCode;
    QString shopName;
    QString deviceName;
    std::int64_t deviceType = 0;

    static DeviceLog fromResponse(const DeviceLogResponse& response);
    friend bool operator==(const DeviceLog&, const DeviceLog&) = default;
};
