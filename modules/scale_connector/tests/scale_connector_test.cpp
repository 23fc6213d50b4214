// The scale connector over a real pseudo-terminal pair: socat joins two ptys, the connector opens
// one as the scale's port and the test writes the scale's lines into the other.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/clock.h"
#include "resources/s.h"
#include "scale_connector/scale_connector.h"
#include "sync_wait.h"
#include "widget_test_support.h"

namespace {

ScaleUsbDevice scaleTestDevice(const QString& name, std::int64_t vid, std::int64_t pid, std::optional<QString> serial) {
    ScaleUsbDevice device;
    device.deviceName = name;
    device.vid = vid;
    device.pid = pid;
    device.manufacturerName = QStringLiteral("Scale Co");
    device.deviceId = 3;
    device.serialNumber = std::move(serial);
    return device;
}

// This machine's ports: the records listed, each opened on the pty path given for it.
class PtyScaleLayer : public ScaleSerialLayer {
public:
    QList<ScaleUsbDevice> listDevices() override { return attached; }
    std::unique_ptr<QSerialPort> createPort(const ScaleUsbDevice& device) override {
        opened.append(device.deviceName);
        if (!paths.contains(device.deviceName)) return nullptr;
        auto port = std::make_unique<QSerialPort>();
        port->setPortName(paths.value(device.deviceName));
        return port;
    }
    QList<ScaleUsbDevice> attached;
    QMap<QString, QString> paths;
    QStringList opened;
};

class ScaleConnectorPtyTest : public ::testing::Test {
protected:
    void SetUp() override {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty()) GTEST_SKIP() << "socat is not installed";
        scalePath_ = dir_.filePath(QStringLiteral("scale"));
        feedPath_ = dir_.filePath(QStringLiteral("feed"));
        socat_.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + scalePath_,
                                               QStringLiteral("pty,raw,echo=0,link=") + feedPath_});
        ASSERT_TRUE(widget_test::spinUntil([&] { return QFileInfo::exists(scalePath_) && QFileInfo::exists(feedPath_); }))
            << "socat made no pty pair";
        feed_.setFileName(feedPath_);
        ASSERT_TRUE(feed_.open(QIODevice::WriteOnly | QIODevice::Unbuffered));

        layer_ = std::make_shared<PtyScaleLayer>();
        layer_->attached = {scaleTestDevice(QStringLiteral("ttyUSB0"), 0x0403, 0x6001, QStringLiteral("OTHER")),
                            scaleTestDevice(QStringLiteral("ttyUSB1"), 0x1a86, 0x7523, QStringLiteral("SC-1"))};
        layer_->paths[QStringLiteral("ttyUSB1")] = QFileInfo(scalePath_).canonicalFilePath();
        setting_ = settingFor(scaleTestDevice(QStringLiteral("ttyS9"), 0x1a86, 0x7523, QStringLiteral("SC-1")));
    }

    void TearDown() override {
        connector_.reset();
        feed_.close();
        if (socat_.state() != QProcess::NotRunning) {
            socat_.terminate();
            socat_.waitForFinished(5000);
        }
    }

    static QString settingFor(const ScaleUsbDevice& device, const Json& baud = Json()) {
        Json json = Json::object();
        json["device"] = device.toJson();
        if (!baud.is_null()) json["baud_rate"] = baud;
        return QString::fromStdString(json.dump());
    }

    ScaleConnector& connector() {
        if (!connector_) {
            ScaleConnectorEnvironment env;
            env.scaleSettingText = [this] { return setting_; };
            env.layer = layer_;
            env.toastSuccess = [this](const QString& text) { successes_ << text; };
            env.toastError = [this](const QString& text) { errors_ << text; };
            connector_ = std::make_unique<ScaleConnector>(env);
            QObject::connect(connector_.get(), &ScaleConnector::lineRead, [this](const QString&) { ++linesRead_; });
        }
        return *connector_;
    }

    // Writes bytes to the scale's end and waits until the connector has read `lines` more lines.
    void send(const QByteArray& bytes, int lines) {
        const int target = linesRead_ + lines;
        ASSERT_EQ(feed_.write(bytes), bytes.size());
        ASSERT_TRUE(widget_test::spinUntil([&] { return linesRead_ >= target; })) << bytes.constData();
    }

    QTemporaryDir dir_;
    QString scalePath_, feedPath_;
    QProcess socat_;
    QFile feed_;
    std::shared_ptr<PtyScaleLayer> layer_;
    QString setting_;
    std::unique_ptr<ScaleConnector> connector_;
    QStringList successes_, errors_;
    int linesRead_ = 0;
    ManualClock clock_;
};

TEST_F(ScaleConnectorPtyTest, ScaleLinesReadIntoWeightsAndNoiseIsRefused) {
    ScopedClockOverride clockScope(clock_);
    ASSERT_TRUE(syncWait(connector().connectToScale()));
    EXPECT_EQ(successes_, QStringList{S::current().connectScaleSuccess()});
    EXPECT_EQ(layer_->opened, QStringList{QStringLiteral("ttyUSB1")}) << "the unit with the stored USB identity";
    EXPECT_EQ(connector().baudRate(), 9600);

    struct Case {
        const char* name;
        QByteArray bytes;  // written in pieces at each '|'
        std::optional<double> weight;
    };
    const Case cases[] = {
        {"labelled", "W:12.5kg\r\n", 12.5},
        {"spaced label and unit", "W: 12.5 kg\r\n", 12.5},
        {"status fields", "ST,GS,+0001.250kg\r\n", 1.25},
        {"negative", "-0.350kg\r\n", -0.35},
        {"bare number", "7.25\r\n", 7.25},
        {"upper-case unit", "3.5KG\r\n", 3.5},
        {"grams", "12500g\r\n", 12500},
        {"pounds", "4.4lb\r\n", 4.4},
        {"mixed-case pounds", "2.2Lb\r\n", 2.2},
        {"partial: cut across two writes", "ST,GS,+00|01.750kg\r\n", 1.75},
        {"partial: the number cut off", "ST,GS,\r\n", std::nullopt},
        {"partial: only a unit", "kg\r\n", std::nullopt},
        {"noise: doubled sign", "--1.0\r\n", std::nullopt},
        {"noise: trailing sign", "12.5-\r\n", std::nullopt},
        {"noise: several points", "1.2.3kg\r\n", std::nullopt},
        {"noise: several colons", "1:2:3\r\n", std::nullopt},
        {"noise: garbled digit", "W:1?2.5kg\r\n", std::nullopt},
        {"noise: line noise bytes", "\xff\xfe""12.5kg\r\n", std::nullopt},
        {"unknown unit", "12.5oz\r\n", std::nullopt},
        {"unit before the number", "kg12.5\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaleWeightStream* stream = connector().getWeightStream();
        QList<double> got;
        QObject::connect(stream, &ScaleWeightStream::weight, stream, [&got](double w) { got.append(w); });
        const QList<QByteArray> pieces = c.bytes.split('|');
        for (qsizetype i = 0; i < pieces.size(); ++i) send(pieces[i], i + 1 == pieces.size() ? 1 : 0);
        clock_.advance(std::chrono::milliseconds(ScaleWeightStream::kQuietMs));
        if (c.weight) {
            ASSERT_EQ(got.size(), 1);
            EXPECT_DOUBLE_EQ(got[0], *c.weight);
        } else {
            EXPECT_TRUE(got.isEmpty());
        }
        delete stream;
    }
}

TEST_F(ScaleConnectorPtyTest, WeighingsSettleBeforeTheyAreDeliveredAndRepeatsAreDropped) {
    ScopedClockOverride clockScope(clock_);
    ASSERT_TRUE(syncWait(connector().connectToScale()));
    send("W:9.9kg\r\n", 1);  // before anyone listens: lost
    ScaleWeightStream* first = connector().getWeightStream();
    ScaleWeightStream* second = connector().getWeightStream();
    QList<double> a, b;
    QObject::connect(first, &ScaleWeightStream::weight, [&a](double w) { a.append(w); });
    QObject::connect(second, &ScaleWeightStream::weight, [&b](double w) { b.append(w); });
    clock_.advance(std::chrono::milliseconds(1000));
    EXPECT_TRUE(a.isEmpty());

    send("W:12.5kg\r\nW:12.5kg\r\nW:12.6kg\r\n", 3);
    clock_.advance(std::chrono::milliseconds(199));
    EXPECT_TRUE(a.isEmpty()) << "still settling";
    clock_.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(a, QList<double>{12.6});
    send("W:12.6kg\r\n", 1);
    clock_.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(a, QList<double>{12.6}) << "an unchanged reading is not delivered again";
    EXPECT_EQ(b, a) << "each view sees the same weights";

    bool ended = false;
    QObject::connect(first, &ScaleWeightStream::done, [&ended] { ended = true; });
    connector().disconnect();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(connector().isConnected());
}

TEST_F(ScaleConnectorPtyTest, TheStoredSpeedIsSetOnThePort) {
    const struct {
        Json stored;
        qint32 expected;
    } cases[] = {{Json(), 9600}, {Json("4800"), 4800}, {Json(19200), 19200}, {Json(2400.7), 2400}, {Json("fast"), 9600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        setting_ = settingFor(scaleTestDevice(QStringLiteral("x"), 0x1a86, 0x7523, QStringLiteral("SC-1")), c.stored);
        ASSERT_TRUE(syncWait(connector().connectToScale()));
        EXPECT_EQ(connector().baudRate(), c.expected);
        connector().disconnect();
    }
}

TEST_F(ScaleConnectorPtyTest, OnlyTheStoredUnitOnThisMachineIsOpened) {
    const S s = S::current();
    const struct {
        const char* name;
        QString setting;
        QString toast;
    } cases[] = {
        {"nothing stored", QStringLiteral("{}"), s.pleaseSetupElectronicScaleToContinue()},
        {"saved without a device", QString::fromStdString(Json{{"device", ScaleSetting::saveValue(9600, std::nullopt)["device"]}}.dump()),
         s.pleaseSetupElectronicScaleToContinue()},
        {"a device id but another serial number",
         settingFor(scaleTestDevice(QStringLiteral("ttyUSB1"), 0x1a86, 0x7523, QStringLiteral("SC-2"))), s.cannotConnectToScale()},
        {"no vendor or product known", [] {
             ScaleUsbDevice d = scaleTestDevice(QStringLiteral("ttyUSB1"), 0, 0, std::nullopt);
             d.vid.reset();
             d.pid.reset();
             return settingFor(d);
         }(), s.cannotConnectToScale()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        layer_->opened.clear();
        setting_ = c.setting;
        EXPECT_FALSE(syncWait(connector().connectToScale()));
        EXPECT_EQ(errors_, QStringList{c.toast});
        EXPECT_TRUE(layer_->opened.isEmpty()) << "no port touched";
    }

    // Two identical units without serial numbers cannot be told apart: neither is opened.
    layer_->attached = {scaleTestDevice(QStringLiteral("ttyUSB1"), 0x1a86, 0x7523, std::nullopt),
                        scaleTestDevice(QStringLiteral("ttyUSB2"), 0x1a86, 0x7523, std::nullopt)};
    setting_ = settingFor(scaleTestDevice(QStringLiteral("ttyUSB1"), 0x1a86, 0x7523, std::nullopt));
    errors_.clear();
    EXPECT_FALSE(syncWait(connector().connectToScale()));
    EXPECT_EQ(errors_, QStringList{s.cannotConnectToScale()});

    // The unit is listed but its port is gone by the time it is opened.
    layer_->attached = {scaleTestDevice(QStringLiteral("ttyUSB7"), 0x1a86, 0x7523, QStringLiteral("SC-1"))};
    setting_ = settingFor(layer_->attached[0]);
    errors_.clear();
    EXPECT_FALSE(syncWait(connector().connectToScale()));
    EXPECT_EQ(errors_, QStringList{s.cannotConnectToScale()});
}

}  // namespace
