#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One device that has signed in to the shop.
struct DeviceLogResponse {
    std::int64_t id = 0;
    std::int64_t shopId = 0;
    QString deviceId;
    QString deviceCode;
    QString shopName;
    QString deviceName;
    std::int64_t deviceType = 0;

    static DeviceLogResponse fromJson(const Json& json);

    bool operator==(const DeviceLogResponse&) const = default;
};
