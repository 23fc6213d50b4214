#include "data/entities/device/device.h"

#include "../order/entity_table.h"
#include "common/utils/parse_utils.h"
#include "data/entities/device/device_log.h"
#include "data/entities/device/shop_device.h"
#include "data/store/box.h"
#include "network/models/device_log_response.h"
#include "network/models/login_device_response.h"

namespace {

const entity_table::Table<Device>& deviceTable() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using D = Device;
    static const entity_table::Table<D> table(
        "Device",
        {
            TABLE_FIELD(D, id, nullptr).store(1, 7999321229768155967ULL, kObjectId),
            TABLE_FIELD(D, deviceId, nullptr).store(2, 4533189839425673836ULL, kLongKey),
            TABLE_FIELD(D, shopId, nullptr).store(3, 6958814097895711109ULL),
            TABLE_FIELD(D, name, nullptr).store(4, 3734239436873219598ULL),
            TABLE_FIELD(D, deviceCode, nullptr).store(5, 3188452926056323582ULL),
            TABLE_FIELD(D, deviceType, nullptr).store(6, 2214823433698634789ULL),
            TABLE_FIELD(D, createdAt, nullptr).store(7, 6703815859824682653ULL),
            TABLE_FIELD(D, updatedAt, nullptr).store(8, 4224561407332910369ULL),
            TABLE_FIELD(D, apiDomain, nullptr).store(9, 8933985871387431975ULL),
            TABLE_FIELD(D, v2ApiDomain, nullptr).store(10, 4151777621614093186ULL),
            TABLE_FIELD(D, webDomain, nullptr).store(11, 8011894998143865494ULL),
            TABLE_FIELD(D, isLoginDevice, nullptr).store(12, 1171128532141822966ULL),
            TABLE_FIELD(D, isMasterDevice, nullptr).store(13, 1521438622580425118ULL),
            TABLE_FIELD(D, engineType, nullptr).store(14, 5810010845088812848ULL),
            TABLE_FIELD(D, status, nullptr).store(15, 6240021873911197586ULL),
            TABLE_FIELD(D, serialNumber, nullptr).store(16, 8556466575241385435ULL),
            TABLE_FIELD(D, kdsNotiType, nullptr).store(17, 6869524093122524175ULL),
            TABLE_FIELD(D, ipAddress, nullptr).store(18, 8763335653796376538ULL),
            TABLE_FIELD(D, port, nullptr).store(19, 8934548900090175293ULL),
            TABLE_FIELD(D, orderCodeSetting, nullptr).store(20, 5685684647389036643ULL),
            TABLE_FIELD(D, connectType, nullptr).store(21, 3167011483759264424ULL),
        });
    return table;
}

const entity_table::Table<ShopDevice>& shopDeviceTable() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using S = ShopDevice;
    static const entity_table::Table<S> table(
        "ShopDevice",
        {
            TABLE_FIELD(S, id, nullptr).store(1, 7357848420588343576ULL, kObjectId),
            TABLE_FIELD(S, shopId, nullptr).store(2, 4969294981961531630ULL),
            TABLE_FIELD(S, name, nullptr).store(3, 4372726459685439564ULL),
            TABLE_FIELD(S, deviceType, nullptr).store(4, 2174448371545572514ULL),
            TABLE_FIELD(S, engineType, nullptr).store(5, 6540143396954561890ULL),
            TABLE_FIELD(S, deviceCode, nullptr).store(6, 3169084104832611992ULL),
            TABLE_FIELD(S, status, nullptr).store(7, 6820920488483843256ULL),
            TABLE_FIELD(S, serialNumber, nullptr).store(8, 4233760111573450512ULL),
            TABLE_FIELD(S, createdAt, nullptr).store(9, 4561171778293359783ULL),
            TABLE_FIELD(S, updatedAt, nullptr).store(10, 7000863661578031786ULL),
            TABLE_FIELD(S, kdsNotiType, nullptr).store(11, 1878301122230764607ULL),
            TABLE_FIELD(S, ipAddress, nullptr).store(12, 7373325118517328528ULL),
            TABLE_FIELD(S, port, nullptr).store(13, 4511007756813030245ULL),
            TABLE_FIELD(S, orderCodeSetting, nullptr).store(14, 5547153950755708390ULL),
            TABLE_FIELD(S, connectType, nullptr).store(15, 8689021140281697438ULL),
            TABLE_FIELD(S, deviceId, nullptr).store(17, 2667463908714722897ULL, kLongKey),
        });
    return table;
}

}  // namespace

Device Device::fromShopDevice(const ShopDevice& s) {
    Device d;
    d.deviceId = s.deviceId;
    d.shopId = s.shopId;
    d.name = s.name;
    d.deviceCode = s.deviceCode;
    d.deviceType = s.deviceType;
    d.createdAt = s.createdAt;
    d.updatedAt = s.updatedAt;
    d.engineType = s.engineType;
    d.status = s.status;
    d.serialNumber = s.serialNumber;
    d.kdsNotiType = s.kdsNotiType;
    d.ipAddress = s.ipAddress;
    d.port = s.port;
    d.orderCodeSetting = s.orderCodeSetting;
    d.connectType = s.connectType;
    return d;
}

Json Device::orderCodeSettingMap() const {
    if (!orderCodeSetting) return Json::object();
    return ParseUtils::getMap(Json(orderCodeSetting->toStdString())).value_or(Json::object());
}

bool operator==(const Device& a, const Device& b) {
    return &a == &b || deviceTable().equal(a, b);
}

const store::EntityDef<Device>& Device::storeEntity() {
    static const store::EntityDef<Device> def{"Device", 13, deviceTable().storeFields(), {}};
    return def;
}

bool operator==(const ShopDevice& a, const ShopDevice& b) {
    return &a == &b || shopDeviceTable().equal(a, b);
}

const store::EntityDef<ShopDevice>& ShopDevice::storeEntity() {
    static const store::EntityDef<ShopDevice> def{"ShopDevice", 37, shopDeviceTable().storeFields(),
                                                  {}};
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
