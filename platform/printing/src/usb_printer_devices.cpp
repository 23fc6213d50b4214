#include "printing/usb_printer_devices.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
QString usbDeviceAttribute(const QDir& dir, const char* name) {
    QFile file(dir.filePath(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.read(256)).trimmed();
}

std::optional<std::int64_t> usbDeviceHex(const QString& text) {
    bool ok = false;
    const std::int64_t value = text.toLongLong(&ok, 16);
    return ok ? std::optional(value) : std::nullopt;
}

const engine::EncodableValue* usbSelectorEntry(const engine::EncodableMap& selector, const char* key) {
    const auto it = selector.find(engine::EncodableValue(key));
    return it == selector.end() || it->second.isNull() ? nullptr : &it->second;
}

std::optional<std::int64_t> usbSelectorNumber(const engine::EncodableMap& selector, const char* key) {
    const engine::EncodableValue* v = usbSelectorEntry(selector, key);
    if (!v) return std::nullopt;
    if (std::holds_alternative<int32_t>(*v) || std::holds_alternative<int64_t>(*v)) return v->longValue();
    return std::nullopt;
}

QString usbSelectorText(const engine::EncodableMap& selector, const char* key) {
    const engine::EncodableValue* v = usbSelectorEntry(selector, key);
    const auto* text = v ? std::get_if<std::string>(v) : nullptr;
    return text ? QString::fromStdString(*text) : QString();
}
}  // namespace

bool UsbPrinterDevice::matches(const engine::EncodableMap& selector) const {
    const auto vendor = usbSelectorNumber(selector, "vendorId");
    const auto product = usbSelectorNumber(selector, "productId");
    if (vendor && vendor != vendorId) return false;
    if (product && product != productId) return false;
    const auto bus = usbSelectorNumber(selector, "busNumber");
    if (bus && *bus != 0 && *bus != busNumber) return false;
    const QString serialWanted = usbSelectorText(selector, "serial");
    if (!serialWanted.isEmpty() && serialWanted != serial) return false;
    // The Windows flavour names a device by an id of the platform's; here that is the class entry.
    const QString id = usbSelectorText(selector, "deviceId");
    if (!id.isEmpty() && id != name) return false;
    return true;
}

QList<UsbPrinterDevice> UsbPrinterDevices::enumerate() const {
    static const QRegularExpression kPrinterEntry(QStringLiteral("^lp[0-9]{1,3}$"));
    QList<UsbPrinterDevice> devices;
    const QDir classDir(classRoot_);
    const QStringList entries = classDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (!kPrinterEntry.match(entry).hasMatch()) continue;
        // <class>/lpN/device is the USB interface; its parent holds the device's identity.
        const QDir interfaceDir(QFileInfo(classDir.filePath(entry + "/device")).canonicalFilePath());
        QDir usbDir = interfaceDir;
        if (!usbDir.cdUp()) continue;
        UsbPrinterDevice d;
        d.name = entry;
        d.vendorId = usbDeviceHex(usbDeviceAttribute(usbDir, "idVendor"));
        d.productId = usbDeviceHex(usbDeviceAttribute(usbDir, "idProduct"));
        d.busNumber = usbDeviceAttribute(usbDir, "busnum").toLongLong();
        d.productName = usbDeviceAttribute(usbDir, "product");
        d.serial = usbDeviceAttribute(usbDir, "serial");
        d.manufacturerName = usbDeviceAttribute(usbDir, "manufacturer");
        d.node = QDir(nodeRoot_).filePath(entry);
        devices.append(d);
    }
    return devices;
}

std::optional<UsbPrinterDevice> UsbPrinterDevices::find(const engine::EncodableMap& selector) const {
    const auto* preferLast = usbSelectorEntry(selector, "preferLast");
    const bool last = preferLast && std::holds_alternative<bool>(*preferLast) && std::get<bool>(*preferLast);
    std::optional<UsbPrinterDevice> found;
    for (const UsbPrinterDevice& d : enumerate()) {
        if (!d.matches(selector)) continue;
        found = d;
        if (!last) break;
    }
    return found;
}
