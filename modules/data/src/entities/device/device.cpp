#include "data/entities/device/device.h"

#include "../catalogue/catalogue_fields.h"
#include "data/entities/device/lan_target.h"
#include "data/entities/device/shop_device.h"
#include "data/store/box.h"
#include "data/entities/device/device_log.h"
#include "network/models/device_log_response.h"
#include "network/models/login_device_response.h"

namespace {

const entity_table::Table<Device>& deviceTable() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using D = Device;
    // A stored record only: no JSON form.
    static const entity_table::Table<D> table(
        "Device",
        {
            TABLE_FIELD(D, id, nullptr).store(1, 2446491569890272819ULL, kObjectId),
            TABLE_FIELD(D, deviceId, nullptr).store(2, 4719094609242367759ULL, kLongKey),
            TABLE_FIELD(D, shopId, nullptr).store(3, 5786414922082620724ULL),
            TABLE_FIELD(D, name, nullptr).store(4, 7989653662852163876ULL),
            TABLE_FIELD(D, deviceCode, nullptr).store(5, 2857679479500528967ULL),
            TABLE_FIELD(D, deviceType, nullptr).store(6, 5827259555393699234ULL),
            TABLE_FIELD(D, createdAt, nullptr).store(7, 1404147490556789303ULL),
            TABLE_FIELD(D, updatedAt, nullptr).store(8, 7827629443383228069ULL),
            TABLE_FIELD(D, apiDomain, nullptr).store(9, 329335136022023383ULL),
            TABLE_FIELD(D, v2ApiDomain, nullptr).store(10, 8914920275276665471ULL),
            TABLE_FIELD(D, webDomain, nullptr).store(11, 6327075437290782963ULL),
            TABLE_FIELD(D, isLoginDevice, nullptr).store(12, 6575787507757819385ULL),
            TABLE_FIELD(D, isMasterDevice, nullptr).store(13, 6095459231492111321ULL),
            TABLE_FIELD(D, engineType, nullptr).store(14, 3641085594811272840ULL),
            TABLE_FIELD(D, status, nullptr).store(15, 5904315454269566573ULL),
            TABLE_FIELD(D, serialNumber, nullptr).store(16, 5973830901151273184ULL),
            TABLE_FIELD(D, kdsNotiType, nullptr).store(17, 6622850348719220636ULL),
            TABLE_FIELD(D, ipAddress, nullptr).store(18, 5174321093139295583ULL),
            TABLE_FIELD(D, port, nullptr).store(19, 7524414747728424511ULL),
            TABLE_FIELD(D, orderCodeSetting, nullptr).store(20, 6240788353317489776ULL),
            TABLE_FIELD(D, connectType, nullptr).store(21, 7421512508948883305ULL),
        });
    return table;
}

}  // namespace

Device Device::fromShopDevice(const ShopDevice& shopDevice) {
    Device d;
    d.deviceId = shopDevice.deviceId;
    d.shopId = shopDevice.shopId;
    d.name = shopDevice.name;
    d.deviceCode = shopDevice.deviceCode;
    d.deviceType = shopDevice.deviceType;
    d.createdAt = shopDevice.createdAt;
    d.updatedAt = shopDevice.updatedAt;
    d.engineType = shopDevice.engineType;
    d.status = shopDevice.status;
    d.serialNumber = shopDevice.serialNumber;
    d.kdsNotiType = shopDevice.kdsNotiType;
    d.ipAddress = shopDevice.ipAddress;
    d.port = shopDevice.port;
    d.orderCodeSetting = shopDevice.orderCodeSetting;
    d.connectType = shopDevice.connectType;
    return d;
}

Json Device::orderCodeSettingMap() const {
    const std::optional<Json> decoded = catalogue_fields::decodeStored(orderCodeSetting);
    return decoded && decoded->is_object() ? *decoded : Json::object();
}

std::optional<std::pair<QString, std::uint16_t>> Device::linkTarget() const {
    const std::optional<QString> address = LanTarget::privateAddress(ipAddress);
    const std::optional<std::uint16_t> linkPort = LanTarget::validPort(port);
    if (!address || !linkPort) return std::nullopt;
    return std::make_pair(*address, *linkPort);
}

bool operator==(const Device& a, const Device& b) {
    return deviceTable().equal(a, b);
}

const store::EntityDef<Device>& Device::storeEntity() {
    static const store::EntityDef<Device> def{"Device", 13, deviceTable().storeFields(), {}};
    return def;
}

Device DeviceMapper::mapToEntity(const LoginDeviceResponse& r) {
    Device d;
    d.deviceId = r.id.value_or(-1);
    d.shopId = r.shopId.value_or(-1);
    d.name = r.name.value_or(QString());
    d.deviceCode = r.deviceCode.value_or(QString());
    d.deviceType = r.deviceType.value_or(-1);
    d.createdAt = r.createdAt;
    d.updatedAt = r.updatedAt;
    d.orderCodeSetting = r.orderCodeSetting;
    d.apiDomain = r.apiDomain;
    d.v2ApiDomain = r.v2ApiDomain;
    d.webDomain = r.webDomain;
    return d;
}

DeviceLog DeviceLog::fromResponse(const DeviceLogResponse& r) {
    return DeviceLog{r.deviceCode, r.shopName, r.deviceName, r.deviceType};
}
