#include "printing/exception/print_exception.h"
#include "printing/printer/advanced_config.h"
#include "printing_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(AdvancedConfigTest, RowsFollowTheFlags) {
    AdvancedConfig none = AdvancedConfig::fromMap(Json::object());
    EXPECT_EQ(none.countRowUse(), 7);
    Json allOff = Json::object();
    Json allOn = Json::object();
    const Json defaults = none.toJson();
    for (const auto& [key, value] : defaults.items()) {
        if (value.is_boolean()) {
            allOff[key] = false;
            allOn[key] = true;
        }
    }
    EXPECT_EQ(AdvancedConfig::fromMap(allOff).countRowUse(), 1);
    // 1 + 2 + 2 + 1 + 1 + 1 + 1 + 5 by the rules above.
    EXPECT_EQ(AdvancedConfig::fromMap(allOn).countRowUse(), 14);
}

TEST(AdvancedConfigTest, NoSettingsDifferFromAnEmptyObjectInOneKey) {
    EXPECT_TRUE(AdvancedConfig::fromJson(QStringLiteral("{}")).printTextAnotherDevice);
    for (const std::optional<QString>& text :
         {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("not json"),
          std::optional<QString>("[1]")}) {
        AdvancedConfig c = AdvancedConfig::fromJson(text);
        EXPECT_FALSE(c.printTextAnotherDevice);
        c.printTextAnotherDevice = true;
        EXPECT_EQ(c, AdvancedConfig::fromJson(QStringLiteral("{}")));
    }
}

TEST(AdvancedConfigTest, ValuesReadTolerantlyAndRoundTrip) {
    const AdvancedConfig c = AdvancedConfig::fromJson(QStringLiteral(
        R"({"restTime":"1.5","typePrint":2,"waitConnect":"x","showPrice":"false","printX":12.9})"));
    EXPECT_EQ(c.restMs(), 1500);
    EXPECT_FALSE(c.printsText());
    EXPECT_EQ(c.waitConnect, 3);  // unreadable: the default
    EXPECT_FALSE(c.showPrice);
    EXPECT_EQ(AdvancedConfig::fromJson(QStringLiteral(R"({"restTime":0})")).restMs(), 200);
    EXPECT_EQ(AdvancedConfig::fromMap(c.toJson()), c);
    EXPECT_EQ(c.toJson().size(), 30u);
}

TEST(PrinterExceptionHandlerTest, CodesMapToMessagesAndOnlyConnectionLossesCallBack) {
    usePrintingTestLocale();
    struct Case {
        const char* code;
        std::optional<QString> message;
        const char* expected;
        bool callsBack;
    } cases[] = {
        {"PERMISSION_LOST", std::nullopt, "Yêu cầu quyền USB", true},
        {"CONNECT_EXCEPTION", std::nullopt, "Không thể kết nối với máy in", true},
        {"PRINTER_NOT_READY", std::nullopt, "Máy in chưa sẵn sàng", false},
        {"OPEN_DRAWER_ERROR", std::nullopt, "Lỗi in ấn", false},
        {"PAPER", QStringLiteral("Paper jam"), "Lỗi in: Paper jam", false},
        {"PAPER", std::nullopt, "Lỗi in: PAPER", false},
        {"write_failed", std::nullopt, "Lỗi in: write_failed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        int calls = 0;
        const PrintException e = PrinterExceptionHandler::handlePlatformException(
            QString::fromLatin1(c.code), c.message, [&] { ++calls; });
        EXPECT_EQ(e.message(), QString::fromUtf8(c.expected));
        EXPECT_EQ(calls, c.callsBack ? 1 : 0);
    }
}

}  // namespace
