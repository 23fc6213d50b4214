#include <gtest/gtest.h>

#include "scale_connector/scale_setting.h"
#include "scale_connector/scale_weight_parser.h"

namespace {

TEST(ScaleSettingTest, TheShopOptionReadsIntoSpeedAndDevice) {
    const char* full =
        R"({"deviceName":"ttyUSB0","vid":6790,"pid":29987,"productName":"USB Serial","manufacturerName":"Scale Co",)"
        R"("deviceId":4,"serialNumber":"SC-1","interfaceCount":1})";
    const struct {
        const char* name;
        std::string text;
        std::int64_t baud;
        bool device;
    } cases[] = {
        {"empty object", "{}", 9600, false},
        {"no JSON", "scale", 9600, false},
        {"a list", "[1]", 9600, false},
        {"digits as text", R"({"baud_rate":"4800"})", 4800, false},
        {"fraction truncated", R"({"baud_rate":4800.7})", 4800, false},
        {"speed unreadable", R"({"baud_rate":"fast"})", 9600, false},
        {"device object", std::string(R"({"baud_rate":115200,"device":)") + full + "}", 115200, true},
        {"device as JSON text", std::string(R"({"device":)") + Json(std::string(full)).dump() + "}", 9600, true},
        {"saved without a device", Json{{"device", ScaleSetting::saveValue(9600, std::nullopt)["device"]}}.dump(), 9600,
         false},
        {"vendor id as text", R"({"device":{"deviceName":"a","vid":"6790"}})", 9600, false},
        {"name missing", R"({"device":{"vid":6790}})", 9600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaleSetting setting = ScaleSetting::parse(QString::fromStdString(c.text));
        EXPECT_EQ(setting.baudRate, c.baud);
        EXPECT_EQ(setting.device.has_value(), c.device);
    }
    // What is saved reads back as the same device, with all eight keys written.
    const ScaleSetting stored = ScaleSetting::parse(QString::fromStdString(std::string(R"({"device":)") + full + "}"));
    ASSERT_TRUE(stored.device);
    const Json saved = ScaleSetting::saveValue(2400, stored.device);
    EXPECT_EQ(saved["device"].size(), 8u);
    EXPECT_EQ(ScaleSetting::parse(QString::fromStdString(saved.dump())).device, stored.device);
    EXPECT_EQ(saved["baud_rate"], 2400);
}

TEST(ScaleSettingTest, LinesAreSplitAtCrLfAndUnterminatedBytesAreCapped) {
    ScaleLineSplitter splitter;
    EXPECT_EQ(splitter.feed("W:1\r\nW:"), QStringList{QStringLiteral("W:1")});
    EXPECT_EQ(splitter.feed("2\r"), QStringList());
    EXPECT_EQ(splitter.feed("\n\r\n"), (QStringList{QStringLiteral("W:2"), QString()}));
    EXPECT_EQ(splitter.feed("\xe9\r\n"), QStringList{QString(QChar(0xe9))}) << "a byte is the character of its code";

    splitter.feed(QByteArray(5000, 'x'));
    splitter.feed("y");
    EXPECT_EQ(splitter.pending(), ScaleLineSplitter::kMaxPending + 1);
}

}  // namespace

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include <QCoro/QCoroTask>

#include "resources/s.h"
#include "scale_connector/scale_connector_page.h"
#include "widget_test_support.h"

namespace {

TEST(ScaleConnectorPageTest, TheStoredScaleIsShownAndTheTestFollowsTheSavedOption) {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    ScaleUsbDevice attached;
    attached.deviceName = QStringLiteral("ttyUSB0");
    attached.vid = 0x1a86;
    attached.pid = 0x7523;
    attached.manufacturerName = QStringLiteral("Scale Co");
    QString saved = QString::fromStdString(Json{{"baud_rate", 4800}}.dump());
    std::vector<Json> posted;
    ScaleSettingsEnvironment env;
    env.scaleSettingText = [&saved] { return saved; };
    env.listDevices = [attached] { return QList<ScaleUsbDevice>{attached}; };
    env.updateShopOptions = [&](Json changes) -> QCoro::Task<void> {
        posted.push_back(changes);
        saved = QString::fromStdString(changes["scale_setting"].dump());
        co_return;
    };
    env.toastSuccess = [](const QString&) {};
    env.showLoading = [] {};
    env.closeLoading = [] {};
    env.reportError = [](std::exception_ptr) {};
    QStringList toasts;
    ScaleConnectorPage page(env, [&] {
        ScaleConnectorEnvironment test;
        test.scaleSettingText = [&saved] { return saved; };
        test.layer = nullptr;
        test.toastError = [&toasts](const QString& t) { toasts << t; };
        return test;
    });
    page.resize(420, 640);
    ASSERT_TRUE(widget_test::spinUntil([&] { return !page.bloc()->state().isInit; }));
    EXPECT_EQ(page.speedButton()->text(), QStringLiteral("4800"));
    EXPECT_FALSE(page.testButton()->isEnabled()) << "nothing stored yet";
    EXPECT_EQ(page.deviceBox()->currentIndex(), -1);

    // Saving with no device chosen still enables the test, which then asks for a scale.
    page.bloc()->add(ScaleConnectorEvents::OnSaveScaleConfig{});
    ASSERT_TRUE(widget_test::spinUntil([&] { return page.testButton()->isEnabled(); }));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0]["scale_setting"]["device"]["vid"].is_null());
    page.bloc()->add(ScaleConnectorEvents::OnChangeDevice{attached});  // chosen, not saved
    widget_test::spin();
    ScaleTestDialog* dialog = page.openTest();
    ASSERT_TRUE(widget_test::spinUntil([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{S::current().pleaseSetupElectronicScaleToContinue()});
    EXPECT_EQ(dialog->weightText(), QStringLiteral("Khối lượng: 0"));
    widget_test::screenshot(&page, "scale_connector_page");
    dialog->closeTest();
}

}  // namespace
