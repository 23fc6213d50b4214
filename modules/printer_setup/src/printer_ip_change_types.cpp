#include "printer_setup/printer_ip_change_types.h"

#include "common/utils/text_ref.h"

namespace {
QString ipChangeHex4(std::int64_t id) {
    return QStringLiteral("%1").arg(quint64(id) & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}
engine::EncodableValue ipChangeInt(const std::optional<std::int64_t>& v) {
    return v ? engine::EncodableValue(*v) : engine::EncodableValue();
}
engine::EncodableValue ipChangeText(const std::optional<QString>& v) {
    return v ? engine::EncodableValue(v->toStdString()) : engine::EncodableValue();
}
}  // namespace

QString displayName(PrinterIpChangeBrand brand) {
    return brand == PrinterIpChangeBrand::xprinter ? Texts::text({"xprinter", "Xprinter"})
                                                   : Texts::text({"zywell", "Zywell"});
}

QString displayName(PrinterIpChangeDeviceGroup group) {
    return group == PrinterIpChangeDeviceGroup::receipt ? Texts::text({"receiptPrinter", "Máy in hóa đơn"})
                                                        : Texts::text({"labelPrinterL2", "Máy in tem"});
}

QString brandName(PrinterIpChangeBrand brand) {
    return brand == PrinterIpChangeBrand::xprinter ? QStringLiteral("xprinter") : QStringLiteral("zywell");
}

QString PrinterIpChangeUsbDevice::displayName() const {
    const std::optional<QString> name = productName ? productName : deviceName;
    if (name && !name->isEmpty()) return *name;
    if (vendorId && productId) return "USB " + ipChangeHex4(*vendorId) + ":" + ipChangeHex4(*productId);
    return QStringLiteral("USB");
}

QString PrinterIpChangeUsbDevice::shortDisplayName() const {
    if (vendorId && productId) {
        return displayName() + " - " + ipChangeHex4(*vendorId) + ":" + ipChangeHex4(*productId);
    }
    return displayName();
}

QString PrinterIpChangeUsbDevice::selectionKey() const {
    const auto num = [](const std::optional<std::int64_t>& v) { return v ? QString::number(*v) : QString(); };
    return QStringList{platform,
                       num(vendorId),
                       num(productId),
                       num(busNumber),
                       deviceId.value_or(QString()),
                       serial.value_or(QString()),
                       productName.value_or(QString())}
        .join(QLatin1Char('|'));
}

engine::EncodableMap PrinterIpChangeUsbDevice::toSelector() const {
    return {
        {"vendorId", ipChangeInt(vendorId)},
        {"productId", ipChangeInt(productId)},
        {"busNumber", ipChangeInt(busNumber)},
        {"deviceId", ipChangeText(deviceId)},
        {"platform", platform.toStdString()},
        {"productName", productName.value_or(QString()).toStdString()},
        {"serial", ipChangeText(serial)},
        {"manufacturerName", ipChangeText(manufacturerName)},
        {"preferLast", true},
    };
}
