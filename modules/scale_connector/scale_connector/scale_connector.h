#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "scale_connector/scale_setting.h"
#include "scale_connector/scale_weight_parser.h"

class ClockTimer;
class QSerialPort;

namespace QCoro {
template <typename T>
class Task;
}

// The USB serial devices of this machine.
class ScaleSerialLayer {
public:
    virtual ~ScaleSerialLayer() = default;
    // The devices attached now. Their "deviceName" is this machine's port name.
    virtual QList<ScaleUsbDevice> listDevices() = 0;
    // An unopened port for one of listDevices()' records; none when it is gone.
    virtual std::unique_ptr<QSerialPort> createPort(const ScaleUsbDevice& attached) = 0;

    // The serial ports the operating system reports.
    static std::shared_ptr<ScaleSerialLayer> system();
};

// One subscriber's view of the weights: a weight is delivered once 200 ms pass without a newer
// one (the newest wins), and a weight equal to the last delivered one is dropped.
class ScaleWeightStream : public QObject {
    Q_OBJECT
public:
    static constexpr int kQuietMs = 200;
    explicit ScaleWeightStream(QObject* parent = nullptr);
    ~ScaleWeightStream() override;

signals:
    void weight(double value);
    void error(const QString& message);
    // The connector disconnected; nothing more comes.
    void done();

private:
    friend class ScaleConnector;
    void offer(double value);
    std::unique_ptr<ClockTimer> quiet_;
    std::optional<double> waiting_;
    std::optional<double> delivered_;
};

struct ScaleConnectorEnvironment {
    // The local copy of the shop option "scale_setting".
    std::function<QString()> scaleSettingText;
    std::shared_ptr<ScaleSerialLayer> layer;
    std::function<void(const QString&)> toastSuccess;
    std::function<void(const QString&)> toastError;

    static ScaleConnectorEnvironment standard();
};

// Reads the configured scale. Every user makes its own connector and disconnects it when done;
// everything runs on the UI thread, the port's bytes arriving as events.
class ScaleConnector : public QObject {
    Q_OBJECT
public:
    explicit ScaleConnector(ScaleConnectorEnvironment environment = ScaleConnectorEnvironment::standard(),
                            QObject* parent = nullptr);
    ~ScaleConnector() override;

    // Opens the stored scale on this machine and starts reading; true once reading has started.
    // Failures show their toast and give false.
    QCoro::Task<bool> connectToScale();
    // A new view of the weights, owned by `parent` (by the connector when none). Lines read while
    // no view has been asked for yet are dropped.
    ScaleWeightStream* getWeightStream(QObject* parent = nullptr);
    // Safe when never connected; a later getWeightStream starts a fresh set of views.
    void disconnect();

    bool isConnected() const;
    // The open port's speed, for the settings check; none when not connected.
    std::optional<qint32> baudRate() const;

signals:
    // Every complete line the scale sent, before it is read as a weight.
    void lineRead(const QString& line);

private:
    void onReadable();
    void onPortError(int error);
    void publish(double value);
    bool fail(const QString& message);

    ScaleConnectorEnvironment env_;
    std::unique_ptr<QSerialPort> port_;
    std::unique_ptr<ScaleLineSplitter> splitter_;
    bool controllerOpen_ = false;
    QList<QPointer<ScaleWeightStream>> streams_;
};
