#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

#include "common/json.h"

struct LoginDeviceResponse;
namespace store {
template <class E>
struct EntityDef;
}

struct ShopDevice;

// A device record of this installation: the registered device it signed in as
// (`isLoginDevice`) and the counter computer it connects to as an order-taking device
// (`isMasterDevice`); one row may be both. Store entity 13, keyed by the server's `deviceId`
// (replace on conflict). `deviceCode` signs the device in: never logged or shown in messages.
struct Device {
    std::optional<std::int64_t> id;
    std::int64_t deviceId = 0;
    std::int64_t shopId = 0;
    QString name;
    QString deviceCode;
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
    std::optional<QString> orderCodeSetting;
    std::optional<std::int64_t> connectType;

    // The fifteen shared fields copied; both flags false, no store id and no domains.
    static Device fromShopDevice(const ShopDevice& shopDevice);
    // The device's order-code settings as a JSON object: empty when absent or no object.
    Json orderCodeSettingMap() const;
    // The address and port to reach this device's link on: only a literal private-range IPv4
    // address and a port within 1..65535 (see LanTarget); none otherwise.
    std::optional<std::pair<QString, std::uint16_t>> linkTarget() const;

    friend bool operator==(const Device& a, const Device& b);
    static const store::EntityDef<Device>& storeEntity();
};

namespace DeviceMapper {
// A device sign-in answer as a new, unsaved device: ids and type -1 and texts empty when
// absent, both flags off.
Device mapToEntity(const LoginDeviceResponse& response);
}  // namespace DeviceMapper
