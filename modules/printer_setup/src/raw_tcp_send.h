#pragma once

#include "printer_setup/ipv4_address.h"

#include <QByteArray>

#include <chrono>

namespace QCoro {
template <typename T>
class Task;
}
class TcpConnector;

// Writes a few command bytes to a printer's TCP port and closes the connection; nothing is read
// back. Throws std::runtime_error with the transport's text when the connection is not made
// within connectTimeout or the bytes do not leave.
QCoro::Task<void> rawTcpSend(TcpConnector& connector, Ipv4Address address, quint16 port, QByteArray bytes,
                             std::chrono::milliseconds connectTimeout);
