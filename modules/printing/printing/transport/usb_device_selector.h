#pragma once

#include "data/entities/printer/printer_config.h"
#include "engine/encodable_value.h"

#include <QByteArray>
#include <QStringList>

#include <exception>
#include <functional>

// The map that names a USB printer in every call on the printing channel. Its values come from
// synced printer settings: the native side only compares them with the devices it enumerated.
namespace UsbDeviceSelector {
// The Linux and Android flavour: ids, bus number, product name, serial, manufacturer;
// "preferLast" for the label printers.
engine::EncodableMap usb(const PrinterConfig& config, bool preferLast = false);
// The Windows flavour: ids, Windows device id, product name, manufacturer.
engine::EncodableMap windows(const PrinterConfig& config);
// The selector with one more entry (the content of a print call).
engine::EncodableMap with(engine::EncodableMap selector, const char* key, engine::EncodableValue value);
engine::EncodableValue bytes(const QByteArray& data);
}  // namespace UsbDeviceSelector

// How the channel printers turn a failure of a job into the PrintException to raise: a
// PrintException unchanged; a native failure through the error mapping (onLost forgets the
// connection), or, when mapNative is false, as any other error; any other error as the
// PrintException that `other` makes from its text.
namespace ChannelPrintFailure {
[[noreturn]] void rethrow(std::exception_ptr error, const std::function<void()>& onLost,
                          const std::function<QString(const QString&)>& other, bool mapNative = true);
// The error's text form for messages and logs.
QString text(std::exception_ptr error);
}  // namespace ChannelPrintFailure
