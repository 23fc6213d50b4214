#pragma once

#include "tests/transport/transport_fakes.h"
#include "virtual_printer/address_change_responder.h"
#include "virtual_printer/virtual_printer.h"

#include <QUdpSocket>

// A free loopback address and port for a UDP peer of this test alone.
inline QHostAddress listenOnFreeLoopback(AddressChangeResponder& responder) {
    for (int tries = 0; tries < 200; ++tries) {
        const QHostAddress address(0x7F000000u | quint32(QRandomGenerator::global()->bounded(2, 250) << 16) |
                                   quint32(QRandomGenerator::global()->bounded(1, 250) << 8) |
                                   quint32(QRandomGenerator::global()->bounded(1, 250)));
        if (responder.listen(address)) return address;
    }
    ADD_FAILURE() << "no free loopback address";
    return {};
}

// A virtual printer on a loopback address of its own, on a free port.
inline quint16 listenOnFreePort(VirtualPrinter& printer, const QHostAddress& address) {
    for (int tries = 0; tries < 200; ++tries) {
        const quint16 port = quint16(QRandomGenerator::global()->bounded(20000, 60000));
        if (printer.listen(address, port)) return port;
    }
    ADD_FAILURE() << "no free port";
    return 0;
}
