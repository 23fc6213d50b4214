#include "data/device/shop_device_repository.h"
#include "data/entities/device/device.h"
#include "data/entities/device/shop_device.h"
#include "data/entities/order/entity_format_error.h"

#include <gtest/gtest.h>

namespace {

TEST(ShopDeviceJsonTest, TheJsonFormKeepsTheServerKeyOrderAndRoundTrips) {
    ShopDevice device = ShopDevice::fromJson(Json::parse(
        R"({"id":"3001","shop_id":1001,"name":"Quầy 1","device_type":0,"device_code":"quay01",
            "port":"6690","kds_noti_type":true,"created_at":"2026-01-05 08:00:00"})"));
    device.id = 9;  // the store id never reaches JSON
    EXPECT_EQ(device.toJson().dump(),
              R"({"id":3001,"shop_id":1001,"name":"Quầy 1","device_type":0,"engine_type":null,)"
              R"("device_code":"quay01","status":null,"serial_number":null,)"
              R"("created_at":"2026-01-05 08:00:00","updated_at":null,"kds_noti_type":1,)"
              R"("ip_address":"","port":6690,"order_code_setting":"{}","connect_type":null})");
    ShopDevice back = ShopDevice::fromJson(device.toJson());
    back.id = 9;
    EXPECT_EQ(back, device);
}

TEST(ShopDeviceJsonTest, MissingValuesTakeTheirDefaultsAndRequiredKeysRefuseTheRead) {
    struct Case {
        const char* name;
        const char* json;
        bool fails;
        std::int64_t deviceId;
        std::int64_t deviceType;
        std::optional<QString> ipAddress;
        std::optional<QString> orderCodeSetting;
    };
    const Case cases[] = {
        {"only the required keys", R"({"shop_id":"7","device_code":"A"})", false, -1, -1,
         QString(), QStringLiteral("{}")},
        {"nulls read as missing", R"({"shop_id":7,"device_code":"A","id":null,"ip_address":null})",
         false, -1, -1, QString(), QStringLiteral("{}")},
        {"values kept", R"({"shop_id":7,"device_code":"A","id":5,"device_type":"2",
                           "ip_address":"192.168.1.5","order_code_setting":"{\"total_order\":3}"})",
         false, 5, 2, QStringLiteral("192.168.1.5"), QStringLiteral(R"({"total_order":3})")},
        {"no shop", R"({"device_code":"A"})", true, 0, 0, std::nullopt, std::nullopt},
        {"shop that is no number", R"({"shop_id":"x","device_code":"A"})", true, 0, 0,
         std::nullopt, std::nullopt},
        {"no device code", R"({"shop_id":7})", true, 0, 0, std::nullopt, std::nullopt},
        {"the text null as code", R"({"shop_id":7,"device_code":"null"})", true, 0, 0,
         std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fails) {
            EXPECT_THROW(ShopDevice::fromJson(Json::parse(c.json)), EntityFormatError);
            continue;
        }
        const ShopDevice d = ShopDevice::fromJson(Json::parse(c.json));
        EXPECT_EQ(d.deviceId, c.deviceId);
        EXPECT_EQ(d.deviceType, c.deviceType);
        EXPECT_EQ(d.ipAddress, c.ipAddress);
        EXPECT_EQ(d.orderCodeSetting, c.orderCodeSetting);
        EXPECT_FALSE(d.id.has_value());
    }
}

TEST(ShopDeviceJsonTest, ARefusedReadNamesTheKeyButNeverTheSignInCode) {
    try {
        ShopDevice::fromJson(Json::parse(R"({"device_code":"SECRET-CODE-42"})"));
        FAIL() << "read without a shop";
    } catch (const EntityFormatError& error) {
        EXPECT_NE(std::string(error.what()).find("shop_id"), std::string::npos);
        EXPECT_EQ(std::string(error.what()).find("SECRET-CODE-42"), std::string::npos);
    }
}

TEST(DeviceRecordTest, ConversionsCopyTheSharedFieldsAndNeitherFlagNorDomain) {
    ShopDevice shop = ShopDevice::fake();
    shop.createdAt = QStringLiteral("2026-01-05 08:00:00");
    shop.kdsNotiType = 1;
    Device device = Device::fromShopDevice(shop);
    EXPECT_EQ(device.deviceCode, QStringLiteral("ABCD EFGH IJKL"));
    EXPECT_EQ(device.name, QStringLiteral("Thiết bị"));
    EXPECT_EQ(device.port, 0);
    EXPECT_FALSE(device.isLoginDevice || device.isMasterDevice);
    EXPECT_FALSE(device.id || device.apiDomain || device.v2ApiDomain || device.webDomain);
    device.isLoginDevice = true;
    device.apiDomain = QStringLiteral("api.example");
    EXPECT_EQ(ShopDevice::fromDevice(device), shop);
}

TEST(DeviceRecordTest, TheOrderCodeSettingReadsAsAnObjectOrEmpty) {
    struct Case {
        const char* name;
        std::optional<QString> text;
        const char* expected;
    };
    const Case cases[] = {
        {"absent", std::nullopt, "{}"},
        {"no JSON", QStringLiteral("{oops"), "{}"},
        {"a list", QStringLiteral("[1]"), "{}"},
        {"an object", QStringLiteral(R"({"total_order":57})"), R"({"total_order":57})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        device.orderCodeSetting = c.text;
        EXPECT_EQ(device.orderCodeSettingMap().dump(), c.expected);
    }
}

TEST(ShopDeviceParamsTest, OnlyTheGivenFieldsAreSentAndThePortOnlyWhenGiven) {
    ShopDeviceParams::setAppDeviceIdSource([] { return std::optional<QString>(QStringLiteral("PC-1")); });
    struct Case {
        const char* name;
        ShopDeviceParams params;
        const char* expected;
    };
    ShopDeviceParams orderCode;
    orderCode.orderCodeSetting = QStringLiteral("{}");
    ShopDeviceParams address;
    address.ipAddress = QStringLiteral("192.168.1.20");
    address.port = 6690;
    ShopDeviceParams full(7);
    full.name = QStringLiteral("Thu Ngân");
    full.deviceType = 0;
    full.deviceCode = QStringLiteral("c1");
    full.kdsNotiType = 1;
    full.serialNumber = QStringLiteral("SN");
    full.port = ShopDeviceParams::kDefaultLinkPort;
    const Case cases[] = {
        {"order-code settings only", orderCode,
         R"({"engine_type":0,"order_code_setting":"{}","device_id":"PC-1"})"},
        {"the address", address,
         R"({"engine_type":0,"ip_address":"192.168.1.20","port":6690,"device_id":"PC-1"})"},
        {"every field", full,
         R"({"name":"Thu Ngân","device_type":0,"device_code":"c1","engine_type":0,)"
         R"("kds_noti_type":1,"serial_number":"SN","port":6688,"device_id":"PC-1","shop_id":7})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.params.toMap().dump(), c.expected);
    }
    ShopDeviceParams::setAppDeviceIdSource([] { return std::optional<QString>(); });
    EXPECT_EQ(ShopDeviceParams().toMap().dump(), R"({"engine_type":0,"device_id":""})");
    ShopDeviceParams::setAppDeviceIdSource({});
}

}  // namespace
