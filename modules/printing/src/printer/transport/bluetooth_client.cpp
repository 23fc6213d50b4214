#include "printing/transport/bluetooth_client.h"

#include "common/deployment_settings.h"

#include <QCoro/QCoroAbstractSocket>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QTcpSocket>

namespace {
// Where the platform has no Bluetooth stack: always off, so a job says "Bluetooth is off".
class BluetoothClientAbsent : public BluetoothClient {
public:
    QCoro::Task<bool> isOn() override { co_return false; }
    QCoro::Task<bool> isConnected() override { co_return false; }
    QCoro::Task<bool> connect(QString) override { co_return false; }
    QCoro::Task<bool> write(QByteArray) override { co_return false; }
    QCoro::Task<void> disconnect() override { co_return; }
};

struct BluetoothRoute {
    QString host;
    quint16 port = 9100;
};

// "printer_routes": a JSON array (kept as text in the flat settings file); entries naming a
// "blueId" and an "address".
QHash<QString, BluetoothRoute> bluetoothRoutes() {
    QHash<QString, BluetoothRoute> routes;
    const QString text = DeploymentSettings::instance().value("printer_routes");
    const Json parsed = Json::parse(text.toStdString(), nullptr, false);
    if (!parsed.is_array()) return routes;
    for (const Json& entry : parsed) {
        if (!entry.is_object() || !entry.contains("blueId") || !entry.contains("address")) continue;
        if (!entry["blueId"].is_string() || !entry["address"].is_string()) continue;
        BluetoothRoute route{QString::fromStdString(entry["address"].get<std::string>())};
        if (entry.contains("port") && entry["port"].is_number_integer()) {
            const auto port = entry["port"].get<std::int64_t>();
            if (port > 0 && port < 65536) route.port = quint16(port);
        }
        routes.insert(QString::fromStdString(entry["blueId"].get<std::string>()), route);
    }
    return routes;
}

// Routed addresses over TCP; every other address through the platform's client.
class RoutedBluetoothClient : public BluetoothClient {
public:
    RoutedBluetoothClient(QHash<QString, BluetoothRoute> routes, std::shared_ptr<BluetoothClient> radio)
        : routes_(std::move(routes)), radio_(std::move(radio)) {}

    QCoro::Task<bool> isOn() override {
        co_return true;
    }
    QCoro::Task<bool> isConnected() override {
        if (socket_) co_return socket_->state() == QAbstractSocket::ConnectedState;
        const bool linked = radio_ ? co_await radio_->isConnected() : false;
        co_return linked;
    }
    QCoro::Task<bool> connect(QString address) override {
        co_await disconnect();
        if (!routes_.contains(address)) {
            const bool opened = radio_ ? co_await radio_->connect(address) : false;
            co_return opened;
        }
        socket_ = std::make_unique<QTcpSocket>();
        socket_->connectToHost(routes_[address].host, routes_[address].port);
        const bool opened = co_await qCoro(socket_.get()).waitForConnected(std::chrono::seconds(5));
        if (!opened) drop();
        co_return opened;
    }
    QCoro::Task<bool> write(QByteArray bytes) override {
        if (!socket_) {
            const bool written = radio_ ? co_await radio_->write(bytes) : false;
            co_return written;
        }
        if (socket_->write(bytes) != bytes.size()) co_return false;
        while (socket_ && socket_->bytesToWrite() > 0) {
            const auto moved = co_await qCoro(socket_.get()).waitForBytesWritten(std::chrono::seconds(30));
            if (!moved) co_return false;
        }
        co_return socket_ != nullptr;
    }
    QCoro::Task<void> disconnect() override {
        if (socket_) drop();
        else if (radio_) co_await radio_->disconnect();
    }

private:
    void drop() {
        QTcpSocket* socket = socket_.release();
        socket->disconnectFromHost();
        socket->deleteLater();
    }

    QHash<QString, BluetoothRoute> routes_;
    std::shared_ptr<BluetoothClient> radio_;
    std::unique_ptr<QTcpSocket> socket_;
};

std::shared_ptr<BluetoothClient>& bluetoothClientInstalled() {
    static std::shared_ptr<BluetoothClient> client;
    return client;
}
}  // namespace

std::shared_ptr<BluetoothClient> makePlatformBluetoothClient();

BluetoothClient& BluetoothClient::instance() {
    auto& client = bluetoothClientInstalled();
    if (client) return *client;
    std::shared_ptr<BluetoothClient> radio = makePlatformBluetoothClient();
    if (!radio) radio = std::make_shared<BluetoothClientAbsent>();
    const QHash<QString, BluetoothRoute> routes = bluetoothRoutes();
    if (routes.isEmpty()) client = radio;
    else client = std::make_shared<RoutedBluetoothClient>(routes, radio);
    return *client;
}

void BluetoothClient::install(std::shared_ptr<BluetoothClient> client) {
    bluetoothClientInstalled() = std::move(client);
}

QCoro::Task<bool> LoopbackBluetoothClient::isOn() {
    co_return on;
}

QCoro::Task<bool> LoopbackBluetoothClient::isConnected() {
    co_return !linked_.isEmpty();
}

QCoro::Task<bool> LoopbackBluetoothClient::connect(QString address) {
    events << "connect " + address;
    if (!on || refusedAddresses.contains(address)) co_return false;
    linked_ = address;
    co_return true;
}

QCoro::Task<bool> LoopbackBluetoothClient::write(QByteArray bytes) {
    if (linked_.isEmpty() || refuseWrites) co_return false;
    written.append({linked_, bytes});
    co_return true;
}

QCoro::Task<void> LoopbackBluetoothClient::disconnect() {
    events << "disconnect " + linked_;
    linked_.clear();
    co_return;
}
