#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace QCoro {
template <typename T>
class Task;
}

// The platform's Bluetooth serial client: at most one printer link at a time.
class BluetoothClient {
public:
    virtual ~BluetoothClient() = default;
    virtual QCoro::Task<bool> isOn() = 0;
    virtual QCoro::Task<bool> isConnected() = 0;
    virtual QCoro::Task<bool> connect(QString address) = 0;
    // The whole job in one call; false when it was not written.
    virtual QCoro::Task<bool> write(QByteArray bytes) = 0;
    virtual QCoro::Task<void> disconnect() = 0;

    // The process-wide client: the installed one, else the platform's (or one that is always
    // off where the platform has no Bluetooth). When the deployment settings route Bluetooth
    // addresses ("printer_routes" entries with a "blueId"), those addresses reach a network
    // printer instead: the demo and the tests print Bluetooth jobs on the virtual printer.
    static BluetoothClient& instance();
    static void install(std::shared_ptr<BluetoothClient> client);
};

// A client without radio, for tests and the demo: a link to any address opens unless refused,
// and what is written is kept per address.
class LoopbackBluetoothClient : public BluetoothClient {
public:
    QCoro::Task<bool> isOn() override;
    QCoro::Task<bool> isConnected() override;
    QCoro::Task<bool> connect(QString address) override;
    QCoro::Task<bool> write(QByteArray bytes) override;
    QCoro::Task<void> disconnect() override;

    bool on = true;
    bool refuseWrites = false;
    QList<QString> refusedAddresses;
    // Every connect and disconnect in order ("connect AA", "disconnect AA").
    QList<QString> events;
    struct Written {
        QString address;
        QByteArray bytes;
    };
    QList<Written> written;
    const QString& linkedAddress() const { return linked_; }

private:
    QString linked_;
};
