#pragma once

#include "engine/encodable_value.h"

#include <QByteArray>
#include <QString>

namespace QCoro {
template <typename T>
class Task;
}

// Writes a few raw command bytes (a paper-cut beep setting, a set-address command) to one USB
// printer over the printing channel: "connect", "sendData" with a 2-second write limit, then
// "disconnect" on every path once "connect" was tried, so a failed attempt never keeps the
// printer open for the print queue.
namespace UsbRawSender {
inline constexpr int kTimeoutMs = 2000;
// Throws std::runtime_error with connectFailure when "connect" answers anything but true and
// with sendFailure when "sendData" does; a failing channel call passes on its own error.
QCoro::Task<void> send(engine::EncodableMap selector, QByteArray data, QString connectFailure,
                       QString sendFailure);
}  // namespace UsbRawSender
