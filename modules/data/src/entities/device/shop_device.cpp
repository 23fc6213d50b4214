#include "data/entities/device/shop_device.h"

#include "../catalogue/catalogue_fields.h"
#include "data/entities/device/device.h"
#include "data/store/box.h"

namespace {

const entity_table::Table<ShopDevice>& shopDeviceTable() {
    using entity_table::kDefaultWhenMissing;
    using entity_table::kRequired;
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using S = ShopDevice;
    // JSON rows in the server's key order; the store ids follow the model (16 is retired).
    static const entity_table::Table<S> table(
        "ShopDevice",
        {
            TABLE_FIELD(S, id, nullptr).store(1, 9036952982787755583ULL, kObjectId),
            TABLE_FIELD(S, deviceId, "id").store(17, 7709807621740078973ULL, kLongKey).orElse(-1),
            TABLE_FIELD(S, shopId, "shop_id").store(2, 5144984550892371436ULL).with(kRequired),
            TABLE_FIELD(S, name, "name").store(3, 2383322271591762347ULL),
            TABLE_FIELD(S, deviceType, "device_type").store(4, 8490897854468534096ULL).orElse(-1),
            TABLE_FIELD(S, engineType, "engine_type").store(5, 7569560014110734144ULL),
            TABLE_FIELD(S, deviceCode, "device_code").store(6, 3445337047201572752ULL).with(kRequired),
            TABLE_FIELD(S, status, "status").store(7, 8743652513574104044ULL),
            TABLE_FIELD(S, serialNumber, "serial_number").store(8, 2519239428910250504ULL),
            TABLE_FIELD(S, createdAt, "created_at").store(9, 7775445185313308858ULL),
            TABLE_FIELD(S, updatedAt, "updated_at").store(10, 2489442415629229834ULL),
            TABLE_FIELD(S, kdsNotiType, "kds_noti_type").store(11, 7548900454263853857ULL),
            TABLE_FIELD(S, ipAddress, "ip_address")
                .store(12, 4813121462845383898ULL)
                .with(kDefaultWhenMissing),
            TABLE_FIELD(S, port, "port").store(13, 2550928366146550057ULL),
            TABLE_FIELD(S, orderCodeSetting, "order_code_setting")
                .store(14, 4719125347536926889ULL)
                .with(kDefaultWhenMissing)
                .orElseText("{}"),
            TABLE_FIELD(S, connectType, "connect_type").store(15, 7084839258778791012ULL),
        });
    return table;
}

}  // namespace

ShopDevice ShopDevice::fromJson(const Json& map) {
    ShopDevice d;
    shopDeviceTable().read(map, d);
    return d;
}

Json ShopDevice::toJson() const {
    Json out = Json::object();
    shopDeviceTable().write(*this, out, false);
    return out;
}

ShopDevice ShopDevice::fromDevice(const Device& device) {
    ShopDevice d;
    d.deviceId = device.deviceId;
    d.shopId = device.shopId;
    d.name = device.name;
    d.deviceCode = device.deviceCode;
    d.deviceType = device.deviceType;
    d.createdAt = device.createdAt;
    d.updatedAt = device.updatedAt;
    d.engineType = device.engineType;
    d.status = device.status;
    d.serialNumber = device.serialNumber;
    d.kdsNotiType = device.kdsNotiType;
    d.ipAddress = device.ipAddress;
    d.port = device.port;
    d.orderCodeSetting = device.orderCodeSetting;
    d.connectType = device.connectType;
    return d;
}

ShopDevice ShopDevice::fake() {
    ShopDevice d;
    d.deviceId = 1;
    d.shopId = 1;
    d.name = QStringLiteral("Thiết bị");
    d.deviceCode = QStringLiteral("ABCD EFGH IJKL");
    d.deviceType = 0;
    d.ipAddress = QString();
    d.port = 0;
    d.connectType = 0;
    d.orderCodeSetting = QStringLiteral("{}");
    return d;
}

bool operator==(const ShopDevice& a, const ShopDevice& b) {
    return shopDeviceTable().equal(a, b);
}

const store::EntityDef<ShopDevice>& ShopDevice::storeEntity() {
    static const store::EntityDef<ShopDevice> def{"ShopDevice", 37,
                                                  shopDeviceTable().storeFields(), {}};
    return def;
}
