#include "scale_connector/scale_connector.h"

#include <QSerialPort>
#include <QSerialPortInfo>

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "data/entities/shop/shop_options.h"
#include "domain/setting_use_case.h"
#include "resources/s.h"

namespace {

class SystemScaleSerialLayer : public ScaleSerialLayer {
public:
    QList<ScaleUsbDevice> listDevices() override {
        QList<ScaleUsbDevice> devices;
        const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
        for (qsizetype i = 0; i < ports.size(); ++i) {
            const QSerialPortInfo& info = ports[i];
            ScaleUsbDevice device;
            device.deviceName = info.portName();
            if (info.hasVendorIdentifier()) device.vid = info.vendorIdentifier();
            if (info.hasProductIdentifier()) device.pid = info.productIdentifier();
            if (!info.description().isEmpty()) device.productName = info.description();
            if (!info.manufacturer().isEmpty()) device.manufacturerName = info.manufacturer();
            device.deviceId = i;
            if (!info.serialNumber().isEmpty()) device.serialNumber = info.serialNumber();
            devices.append(device);
        }
        return devices;
    }

    std::unique_ptr<QSerialPort> createPort(const ScaleUsbDevice& attached) override {
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
            if (info.portName() == attached.deviceName) return std::make_unique<QSerialPort>(info);
        }
        return nullptr;
    }
};

}  // namespace

std::shared_ptr<ScaleSerialLayer> ScaleSerialLayer::system() { return std::make_shared<SystemScaleSerialLayer>(); }

ScaleConnectorEnvironment ScaleConnectorEnvironment::standard() {
    ScaleConnectorEnvironment env;
    env.scaleSettingText = [] {
        const auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
        return settings ? settings->getShopOptionsLocal().scaleSetting : QStringLiteral("{}");
    };
    env.layer = ScaleSerialLayer::system();
    env.toastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.toastError = [](const QString& text) { ViewUtils::showToastError(text); };
    return env;
}

ScaleWeightStream::ScaleWeightStream(QObject* parent) : QObject(parent), quiet_(Clock::instance().createTimer(this)) {
    quiet_->setSingleShot(true);
    quiet_->setInterval(std::chrono::milliseconds(kQuietMs));
    connect(quiet_.get(), &ClockTimer::timeout, this, [this] {
        if (!waiting_) return;
        const double value = *waiting_;
        waiting_.reset();
        if (delivered_ && *delivered_ == value) return;
        delivered_ = value;
        emit weight(value);
    });
}

ScaleWeightStream::~ScaleWeightStream() = default;

void ScaleWeightStream::offer(double value) {
    waiting_ = value;
    quiet_->start();
}

ScaleConnector::ScaleConnector(ScaleConnectorEnvironment environment, QObject* parent)
    : QObject(parent), env_(std::move(environment)) {}

ScaleConnector::~ScaleConnector() { disconnect(); }

bool ScaleConnector::fail(const QString& message) {
    if (port_) {
        QObject::disconnect(port_.get(), nullptr, this, nullptr);
        if (port_->isOpen()) port_->close();
        port_.reset();
    }
    splitter_.reset();
    if (env_.toastError) env_.toastError(message);
    return false;
}

QCoro::Task<bool> ScaleConnector::connectToScale() {
    const S s = S::current();
    try {
        const ScaleSetting setting = ScaleSetting::parse(env_.scaleSettingText ? env_.scaleSettingText() : QString());
        if (!setting.device) co_return fail(s.pleaseSetupElectronicScaleToContinue());
        if (!env_.layer) co_return fail(s.cannotConnectToScale());
        const QList<ScaleUsbDevice> attached = env_.layer->listDevices();
        const std::optional<qsizetype> index = matchStoredScale(*setting.device, attached);
        if (!index) co_return fail(s.cannotConnectToScale());
        disconnect();
        port_ = env_.layer->createPort(attached[*index]);
        if (!port_ || !port_->open(QIODevice::ReadWrite)) co_return fail(s.cannotConnectToScale());
        // Ports without modem lines (USB CDC adapters among them) refuse these; the scale still talks.
        port_->setDataTerminalReady(true);
        port_->setRequestToSend(true);
        port_->clearError();
        const bool configured = port_->setBaudRate(static_cast<qint32>(setting.baudRate)) &&
                                port_->setDataBits(QSerialPort::Data8) &&
                                port_->setStopBits(QSerialPort::OneStop) && port_->setParity(QSerialPort::NoParity);
        if (!configured) co_return fail(s.cannotConnectToScale());
        splitter_ = std::make_unique<ScaleLineSplitter>();
        connect(port_.get(), &QSerialPort::readyRead, this, &ScaleConnector::onReadable);
        connect(port_.get(), &QSerialPort::errorOccurred, this,
                [this](QSerialPort::SerialPortError error) { onPortError(static_cast<int>(error)); });
        if (env_.toastSuccess) env_.toastSuccess(s.connectScaleSuccess());
        co_return true;
    } catch (...) {
        co_return fail(s.cannotConnectToScale());
    }
}

void ScaleConnector::onReadable() {
    if (!port_ || !splitter_) return;
    const QStringList lines = splitter_->feed(port_->readAll());
    for (const QString& line : lines) {
        emit lineRead(line);
        if (!controllerOpen_ || !port_) continue;
        if (const std::optional<double> value = parseScaleWeight(line)) publish(*value);
    }
}

void ScaleConnector::onPortError(int error) {
    if (error == QSerialPort::NoError || !controllerOpen_ || !port_) return;
    const QString message = port_->errorString();
    for (const QPointer<ScaleWeightStream>& stream : std::as_const(streams_)) {
        if (stream) emit stream->error(message);
    }
}

void ScaleConnector::publish(double value) {
    for (const QPointer<ScaleWeightStream>& stream : std::as_const(streams_)) {
        if (stream) stream->offer(value);
    }
}

ScaleWeightStream* ScaleConnector::getWeightStream(QObject* parent) {
    controllerOpen_ = true;
    auto* stream = new ScaleWeightStream(parent ? parent : this);
    streams_.append(stream);
    return stream;
}

void ScaleConnector::disconnect() {
    if (port_) {
        QObject::disconnect(port_.get(), nullptr, this, nullptr);
        if (port_->isOpen()) port_->close();
        port_.reset();
    }
    splitter_.reset();
    if (controllerOpen_) {
        for (const QPointer<ScaleWeightStream>& stream : std::as_const(streams_)) {
            if (!stream) continue;
            stream->quiet_->stop();
            emit stream->done();
        }
    }
    streams_.clear();
    controllerOpen_ = false;
}

bool ScaleConnector::isConnected() const { return port_ && port_->isOpen(); }

std::optional<qint32> ScaleConnector::baudRate() const {
    if (!isConnected()) return std::nullopt;
    return port_->baudRate();
}
