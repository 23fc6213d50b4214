#pragma once

#include <QString>

#include <memory>

#include "common/enums/edition_enums.h"

struct Message;

namespace QCoro {
template <typename T>
class Task;
}

// One client's connection as the cashier's request handling sees it, whatever carries it (a TCP
// socket here, a channel of the channel service elsewhere). It knows whether the client has
// registered and as which device, so answers and admission never depend on the peer's address.
class LinkConnection {
public:
    virtual ~LinkConnection() = default;
    // Sends one message; true when the transport took it. Throws NetworkIOException.
    virtual QCoro::Task<bool> send(Message message) = 0;
    // Empty until the client registered and was admitted.
    virtual QString deviceCode() const = 0;
    virtual POSDeviceType deviceType() const = 0;
    // For log lines only: never a device code.
    virtual QString describe() const = 0;
    bool isRegistered() const { return !deviceCode().isEmpty(); }
};

// One registered client as the cashier lists it.
struct ClientDevice {
    POSDeviceType deviceType = POSDeviceType::unknown;
    QString deviceName;
    QString deviceCode;
    std::shared_ptr<LinkConnection> connection;
};
