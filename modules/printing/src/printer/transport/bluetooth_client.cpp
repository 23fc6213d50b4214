#include "printing/transport/bluetooth_client.h"

#include <QCoro/QCoroTask>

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

std::shared_ptr<BluetoothClient>& bluetoothClientInstalled() {
    static std::shared_ptr<BluetoothClient> client;
    return client;
}
}  // namespace

std::shared_ptr<BluetoothClient> makePlatformBluetoothClient();

BluetoothClient& BluetoothClient::instance() {
    auto& client = bluetoothClientInstalled();
    if (!client) client = makePlatformBluetoothClient();
    if (!client) client = std::make_shared<BluetoothClientAbsent>();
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
