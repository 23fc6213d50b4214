#pragma once

#include "engine/encodable_value.h"
#include "printing/transport/windows_usb_device.h"

#include <QList>

namespace QCoro {
template <typename T>
class Task;
}

// Lists the USB printers that the printing plug-in sees ("listUsbDevices"). An empty answer is
// asked again once in verbose mode, and a still empty or failing listing leaves the latest scan
// report in the USB printer log folder, so support can tell a missing driver from a missing
// cable.
class WindowsUsbScanner {
public:
    // Throws std::runtime_error "Failed to list USB devices: <cause>" when the channel fails.
    static QCoro::Task<QList<WindowsUsbDevice>> listDevices();
    // The devices of one answer; anything but a list of maps gives none (unreadable entries are
    // skipped). `readable` tells whether the answer was a list at all.
    static QList<WindowsUsbDevice> readAnswer(const engine::EncodableValue& answer,
                                              bool* readable = nullptr);
};
