#include "printing/usb_device_listing.h"

namespace {
std::string usbListingHex(std::int64_t id) {
    return QStringLiteral("%1").arg(quint64(id) & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper().toStdString();
}
}  // namespace

engine::EncodableList usbDeviceListing(const QList<UsbPrinterDevice>& devices) {
    engine::EncodableList list;
    for (const UsbPrinterDevice& d : devices) {
        engine::EncodableMap map{
            {"productName", d.productName.toStdString()},
            {"deviceName", d.name.toStdString()},
            {"deviceId", d.name.toStdString()},
            {"description", d.productName.toStdString()},
            {"manufacturerName", d.manufacturerName.toStdString()},
        };
        if (d.vendorId) {
            map["vendorId"] = *d.vendorId;
            map["vendorIdHex"] = usbListingHex(*d.vendorId);
        }
        if (d.productId) {
            map["productId"] = *d.productId;
            map["productIdHex"] = usbListingHex(*d.productId);
        }
        list.emplace_back(std::move(map));
    }
    return list;
}
