#include "printing/transport/windows_usb_device.h"

#include "common/utils/parse_utils.h"

#include <QStringList>

namespace {
Json windowsUsbDeviceField(const Json& map, const char* key) {
    return map.is_object() && map.contains(key) ? map[key] : Json();
}
bool windowsUsbDeviceFilled(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}
}  // namespace

WindowsUsbDevice WindowsUsbDevice::fromMap(const Json& map) {
    WindowsUsbDevice d;
    d.vendorId = ParseUtils::getInt(windowsUsbDeviceField(map, "vendorId"));
    d.productId = ParseUtils::getInt(windowsUsbDeviceField(map, "productId"));
    d.productName = ParseUtils::getString(windowsUsbDeviceField(map, "productName"));
    d.deviceName = ParseUtils::getString(windowsUsbDeviceField(map, "deviceName"));
    d.deviceId = ParseUtils::getString(windowsUsbDeviceField(map, "deviceId"));
    d.description = ParseUtils::getString(windowsUsbDeviceField(map, "description"));
    d.vendorIdHex = ParseUtils::getString(windowsUsbDeviceField(map, "vendorIdHex"));
    d.productIdHex = ParseUtils::getString(windowsUsbDeviceField(map, "productIdHex"));
    d.manufacturerName = ParseUtils::getString(windowsUsbDeviceField(map, "manufacturerName"));
    return d;
}

QString WindowsUsbDevice::displayName() const {
    if (windowsUsbDeviceFilled(productName)) return *productName;
    if (windowsUsbDeviceFilled(description)) return *description;
    if (vendorIdHex && productIdHex) return "USB Device " + *vendorIdHex + ":" + *productIdHex;
    return QStringLiteral("Unknown USB Device");
}

QString WindowsUsbDevice::displayInfo() const {
    QStringList parts;
    if (vendorIdHex && productIdHex) parts << "VID:" + *vendorIdHex + " PID:" + *productIdHex;
    if (windowsUsbDeviceFilled(description) && description != productName) parts << *description;
    return parts.join(QStringLiteral(" \u2022 "));
}

QString WindowsUsbDevice::toString() const {
    const auto num = [](const std::optional<std::int64_t>& v) { return v ? QString::number(*v) : "null"; };
    return "WindowsUsbDevice(vendorId: " + num(vendorId) + ", productId: " + num(productId) +
           ", productName: " + productName.value_or("null") + ",)";
}
