#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

#include <memory>

// One network interface of this machine with its addresses, in the order the system lists them.
struct NetworkInterfaceAddresses {
    QString name;  // the name the system shows ("Wi-Fi", "Ethernet", "wlo1", "docker0")
    QList<QHostAddress> addresses;
};

// The machine's network interfaces. The system's list by default; tests register their own in
// the ServiceLocator, so no test depends on the machine's network.
class NetworkInfo {
public:
    virtual ~NetworkInfo() = default;
    // Throws when the system cannot list its interfaces.
    virtual QList<NetworkInterfaceAddresses> interfaces() const = 0;

    // The registered one, else the system's.
    static std::shared_ptr<NetworkInfo> current();
};

class SystemNetworkInfo : public NetworkInfo {
public:
    QList<NetworkInterfaceAddresses> interfaces() const override;
};
