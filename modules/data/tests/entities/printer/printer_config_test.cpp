#include "data/entities/printer/printer_config.h"
#include "data/entities/shop/shop_working_hour.h"
#include "data/store/box.h"
#include "data/store/store.h"
#include "data/store/store_model.h"
#include "network/models/shop_working_hour_response.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

TEST(PrinterConfigTest, AnEmptyObjectGivesTheDefaultsAndReadingIsTolerant) {
    const PrinterConfig empty = PrinterConfig::fromJson(Json::object());
    EXPECT_EQ(empty.idSetting, 0);
    EXPECT_EQ(empty.typePrinter, 0);
    EXPECT_EQ(empty.typePaper, 1);
    EXPECT_EQ(empty.deviceId, 0);
    EXPECT_EQ(empty.sourceValue, 0);
    EXPECT_FALSE(empty.status.has_value());
    EXPECT_FALSE(empty.namePrinter.has_value());
    EXPECT_FALSE(empty.id.has_value());

    const PrinterConfig loose = PrinterConfig::fromJson(Json::parse(
        R"({"typePaper": "2", "status": true, "port": 9100.9, "namePrinter": "null",
            "deviceId": "usb", "sourceValue": 1, "id": 44})"));
    EXPECT_EQ(loose.typePaper, 2);
    EXPECT_EQ(loose.status, 1);
    EXPECT_EQ(loose.port, 9100);
    EXPECT_FALSE(loose.namePrinter.has_value());
    EXPECT_EQ(loose.deviceId, 0);
    EXPECT_EQ(loose.sourceValue, 1);
    EXPECT_FALSE(loose.id.has_value());
}

TEST(PrinterConfigTest, TheServerFormHasTwentyThreeKeysInOrderAndRoundTrips) {
    PrinterConfig config;
    config.id = 9;
    config.idSetting = 4;
    config.typePrinter = 2;
    config.status = 1;
    config.namePrinter = QStringLiteral("Bếp 2");
    config.ipAddress = QStringLiteral("192.168.1.20");
    config.port = 9100;
    config.vendorId = 1155;
    config.productId = 22304;
    config.usbName = QStringLiteral("XP-80");
    config.deviceId = -1;
    config.sourceValue = 1;
    const Json json = config.toJson();
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "idSetting", "typePrinter", "status", "namePrinter", "mac", "typePaper",
                        "timeCreate", "ipAddress", "port", "advancedSettings", "vendorId", "productId",
                        "blueName", "blueId", "kitchenBillId", "paymentBillId", "provisionBillId",
                        "windowsConfig", "deviceId", "usbName", "windowsDeviceId", "serial",
                        "manufacturerName"}));
    EXPECT_TRUE(json["mac"].is_null());

    PrinterConfig expected = config;
    expected.id.reset();
    expected.sourceValue = 0;
    EXPECT_EQ(PrinterConfig::fromJson(json), expected);
    EXPECT_EQ(PrinterConfig::fromJsonNullable(Json(json.dump())), expected);
    EXPECT_FALSE(PrinterConfig::fromJsonNullable(Json("{}")).has_value());
    EXPECT_FALSE(PrinterConfig::fromJsonNullable(Json("[1]")).has_value());
    EXPECT_FALSE(PrinterConfig::fromJsonNullable(Json()).has_value());
}

TEST(PrinterConfigTest, OneRowPerSlotInTheStore) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto store = store::Store::open(dir.path() + "/db", store::getStoreModel());
    store::Box<PrinterConfig>& box = store->box<PrinterConfig>();
    PrinterConfig first;
    first.idSetting = 3;
    first.namePrinter = QStringLiteral("first");
    PrinterConfig second = first;
    second.namePrinter = QStringLiteral("second");
    second.sourceValue = 1;
    box.put(first);
    box.put(second);
    const std::vector<PrinterConfig> rows = box.getAll();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].namePrinter, QStringLiteral("second"));
    EXPECT_EQ(rows[0].sourceValue, 1);
    EXPECT_TRUE(rows[0].id.has_value());
}

TEST(ShopWorkingHourDtoTest, DayNumbersTimesAndTheEndOfTheDay) {
    struct Case {
        const char* name;
        const char* json;
        std::optional<DayOfWeek> day;  // none: the entry names no day
        std::optional<TimeOfDay> open;
        std::optional<TimeOfDay> close;
        std::optional<TimeOfDay> breakEnd;
    };
    const Case cases[] = {
        {"Monday", R"({"date_of_week": 1, "open_time": "7:05", "close_time": "22:30:00"})",
         DayOfWeek::monday, TimeOfDay{7, 5}, TimeOfDay{22, 30}, std::nullopt},
        {"0 is Sunday", R"({"date_of_week": 0})", DayOfWeek::sunday, std::nullopt, std::nullopt, std::nullopt},
        {"7 is Sunday", R"({"date_of_week": 7})", DayOfWeek::sunday, std::nullopt, std::nullopt, std::nullopt},
        {"a number as text", R"({"date_of_week": "6"})", DayOfWeek::saturday, std::nullopt, std::nullopt,
         std::nullopt},
        {"9 is no day (not Sunday)", R"({"date_of_week": 9})", std::nullopt},
        {"-1 is no day", R"({"date_of_week": -1})", std::nullopt},
        {"no day", R"({"open_time": "08:00"})", std::nullopt},
        {"midnight closes at 24:00, opens at 00:00",
         R"({"date_of_week": 2, "open_time": "00:00", "close_time": "00:00", "break_time_end": "0:00"})",
         DayOfWeek::tuesday, TimeOfDay{0, 0}, TimeOfDay{24, 0}, TimeOfDay{24, 0}},
        {"unreadable times are absent",
         R"({"date_of_week": 3, "open_time": "0800", "close_time": "ab:cd"})", DayOfWeek::wednesday,
         std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ShopWorkingHourDto> dto =
            ShopWorkingHourDto::fromResponse(ShopWorkingHourResponse::fromJson(Json::parse(c.json)));
        ASSERT_EQ(dto.has_value(), c.day.has_value());
        if (!dto) continue;
        EXPECT_EQ(dto->dayOfWeek, *c.day);
        EXPECT_EQ(dto->openTime, c.open);
        EXPECT_EQ(dto->closeTime, c.close);
        EXPECT_EQ(dto->breakTimeEnd, c.breakEnd);
        EXPECT_FALSE(dto->breakFlg);
    }
    ShopWorkingHour row;
    row.dateOfWeek = 5;
    row.closeTime = QStringLiteral("0:00");
    row.breakFlg = true;
    row.breakTimeStart = QStringLiteral("0:00");
    const std::optional<ShopWorkingHourDto> stored = ShopWorkingHourDto::fromEntity(row);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->dayOfWeek, DayOfWeek::friday);
    EXPECT_EQ(stored->closeTime, (TimeOfDay{24, 0}));
    EXPECT_EQ(stored->breakTimeStart, (TimeOfDay{0, 0}));
    EXPECT_TRUE(stored->breakFlg);
}

}  // namespace
