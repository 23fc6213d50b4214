#pragma once

#include "engine/encodable_value.h"

#include <QList>
#include <QString>

#include <optional>

// A USB printer the kernel's printer class driver found: its identity from sysfs and the device
// node it writes through.
struct UsbPrinterDevice {
    QString name;  // the class entry, "lp0"
    std::optional<std::int64_t> vendorId;
    std::optional<std::int64_t> productId;
    std::int64_t busNumber = 0;
    QString productName;
    QString serial;
    QString manufacturerName;
    QString node;  // "/dev/usb/lp0"

    // Whether the selector names this device. Only the entries a selector carries are compared,
    // by value; an absent or empty text, a null id and bus number 0 match any device.
    bool matches(const engine::EncodableMap& selector) const;
};

// Finds USB printers under a sysfs class folder (normally /sys/class/usbmisc) and their nodes
// under a device folder (normally /dev/usb). Names are taken only from the directory listing and
// must look like "lpN", so nothing read from outside can point a node elsewhere.
class UsbPrinterDevices {
public:
    UsbPrinterDevices(QString classRoot = QStringLiteral("/sys/class/usbmisc"),
                      QString nodeRoot = QStringLiteral("/dev/usb"))
        : classRoot_(std::move(classRoot)), nodeRoot_(std::move(nodeRoot)) {}

    QList<UsbPrinterDevice> enumerate() const;
    // The device the selector names: the first match, or the last with "preferLast".
    std::optional<UsbPrinterDevice> find(const engine::EncodableMap& selector) const;

private:
    QString classRoot_;
    QString nodeRoot_;
};
