#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

struct LoginDeviceResponse;
struct ShopDevice;

namespace store {
template <class E>
struct EntityDef;
}

// A device record of this installation. Store entity 13, keyed by the server's `deviceId`
// (a put with a stored `deviceId` replaces that row, flags included). At most one row is the
// login device (the registered device this installation signed in as) and at most one the master
// device (the cashier an order-taking device works with); writers of a flagged row remove the
// older rows with that flag in the same transaction.
struct Device {
    std::optional<std::int64_t> id;
    std::int64_t deviceId = 0;
    std::int64_t shopId = 0;
    QString name;
    // The code the device signs in with: a credential, never logged.
    QString deviceCode;
    // 0 the cashier, 1 and 2 order-taking devices, 4 a further client kind; -1 unknown.
    std::int64_t deviceType = 0;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> apiDomain;
    std::optional<QString> v2ApiDomain;
    std::optional<QString> webDomain;
    bool isLoginDevice = false;
    bool isMasterDevice = false;
    std::optional<std::int64_t> engineType;
    std::optional<std::int64_t> status;
    std::optional<QString> serialNumber;
    std::optional<std::int64_t> kdsNotiType;
    std::optional<QString> ipAddress;
    std::optional<std::int64_t> port;
    // The device's order-code settings as JSON text.
    std::optional<QString> orderCodeSetting;
    std::optional<std::int64_t> connectType;

    // The shop device's own values; both flags off, no store id and no domains.
    static Device fromShopDevice(const ShopDevice& shopDevice);
    // The order-code settings as a JSON object; an empty object when absent or unreadable.
    Json orderCodeSettingMap() const;

    friend bool operator==(const Device& a, const Device& b);
    static const store::EntityDef<Device>& storeEntity();
};

namespace DeviceMapper {
// A device sign-in answer as a new, unsaved device: ids and type -1 and texts empty when
// absent, both flags off.
Device mapToEntity(const LoginDeviceResponse& response);
}  // namespace DeviceMapper
