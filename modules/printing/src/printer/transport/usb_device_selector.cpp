#include "printing/transport/usb_device_selector.h"

#include "printing/exception/print_exception.h"
#include "printing/transport/printer_channel.h"

namespace {
engine::EncodableValue usbSelectorInt(const std::optional<std::int64_t>& value) {
    return value ? engine::EncodableValue(*value) : engine::EncodableValue();
}
engine::EncodableValue usbSelectorText(const std::optional<QString>& value) {
    return value ? engine::EncodableValue(value->toStdString()) : engine::EncodableValue();
}
}  // namespace

engine::EncodableMap UsbDeviceSelector::usb(const PrinterConfig& config, bool preferLast) {
    engine::EncodableMap map{
        {"vendorId", usbSelectorInt(config.vendorId)},
        {"productId", usbSelectorInt(config.productId)},
        {"busNumber", engine::EncodableValue(config.deviceId)},
        {"productName", config.usbName.value_or(QString()).toStdString()},
        {"serial", usbSelectorText(config.serial)},
        {"manufacturerName", usbSelectorText(config.manufacturerName)},
    };
    if (preferLast) map["preferLast"] = true;
    return map;
}

engine::EncodableMap UsbDeviceSelector::windows(const PrinterConfig& config) {
    return {
        {"vendorId", usbSelectorInt(config.vendorId)},
        {"productId", usbSelectorInt(config.productId)},
        {"deviceId", config.windowsDeviceId.value_or(QString()).toStdString()},
        {"productName", config.usbName.value_or(QString()).toStdString()},
        {"manufacturerName", usbSelectorText(config.manufacturerName)},
    };
}

engine::EncodableMap UsbDeviceSelector::with(engine::EncodableMap selector, const char* key,
                                             engine::EncodableValue value) {
    selector[key] = std::move(value);
    return selector;
}

engine::EncodableValue UsbDeviceSelector::bytes(const QByteArray& data) {
    return engine::EncodableValue(std::vector<uint8_t>(data.begin(), data.end()));
}

QString ChannelPrintFailure::text(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const PrintException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void ChannelPrintFailure::rethrow(std::exception_ptr error, const std::function<void()>& onLost,
                                  const std::function<QString(const QString&)>& other,
                                  bool mapNative) {
    try {
        std::rethrow_exception(error);
    } catch (const PrintException&) {
        throw;
    } catch (const PrinterPlatformError& e) {
        if (mapNative) throw PrinterExceptionHandler::handlePlatformException(e.code(), e.message(), onLost);
        throw PrintException(other(e.message().value_or(e.code())));
    } catch (...) {
        throw PrintException(other(text(std::current_exception())));
    }
}
