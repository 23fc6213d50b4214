#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The device sign-in answer, mapped into the stored device.
struct LoginDeviceResponse {
    std::optional<std::int64_t> id;  // the device id
    std::optional<std::int64_t> shopId;
    std::optional<QString> name;
    std::optional<QString> deviceCode;
    std::optional<std::int64_t> deviceType;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> orderCodeSetting;  // JSON text of the device's order-code setting
    std::optional<QString> apiDomain;
    std::optional<QString> v2ApiDomain;
    std::optional<QString> webDomain;

    static LoginDeviceResponse fromJson(const Json& json);

    bool operator==(const LoginDeviceResponse&) const = default;
};

struct CheckLastDeviceResponse {
    bool requireLogout = false;  // true asks the caller to sign this device out

    static CheckLastDeviceResponse fromJson(const Json& json);

    bool operator==(const CheckLastDeviceResponse&) const = default;
};
