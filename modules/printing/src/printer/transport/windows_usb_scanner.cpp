#include "printing/transport/windows_usb_scanner.h"

#include "common/services/log_utils.h"
#include "printing/transport/printer_channel.h"
#include "printing/transport/usb_device_selector.h"
#include "printing/transport/windows_usb_debug_logger.h"
#include "printing/transport/windows_usb_log_file_manager.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

namespace {

// Only the scalar values a device map carries; nested values are of no use to the listing.
Json usbScannerScalar(const engine::EncodableValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* l = std::get_if<std::int64_t>(&value)) return *l;
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return Json();
}

QCoro::Task<engine::EncodableValue> usbScannerAsk(bool verbose) {
    co_await WindowsUsbDebugLogger::clearDebugLogs();
    engine::EncodableMap arguments;
    arguments["verbose"] = verbose;
    co_return co_await PrinterChannel(PrinterChannel::kUsb).invoke("listUsbDevices", arguments);
}

QCoro::Task<void> usbScannerReport(Json context, QString reason, std::optional<QString> stack) {
    try {
        co_await WindowsUsbLogFileManager::saveScanFailureLatestLog(std::move(context),
                                                                    std::move(reason), std::move(stack));
    } catch (const std::exception& e) {
        LogUtils::error(QStringLiteral("Failed to save scan failure log: ") + QString::fromUtf8(e.what()),
                        {}, LogOptions{.show = false});
    }
}

}  // namespace

QList<WindowsUsbDevice> WindowsUsbScanner::readAnswer(const engine::EncodableValue& answer,
                                                      bool* readable) {
    QList<WindowsUsbDevice> devices;
    const auto* list = std::get_if<engine::EncodableList>(&answer);
    if (readable) *readable = list != nullptr || std::holds_alternative<std::monostate>(answer);
    if (!list) return devices;
    for (const engine::EncodableValue& entry : *list) {
        const auto* map = std::get_if<engine::EncodableMap>(&entry);
        if (!map) continue;
        Json json = Json::object();
        for (const auto& [key, value] : *map) {
            if (const auto* name = std::get_if<std::string>(&key)) json[*name] = usbScannerScalar(value);
        }
        devices << WindowsUsbDevice::fromMap(json);
    }
    return devices;
}

QCoro::Task<QList<WindowsUsbDevice>> WindowsUsbScanner::listDevices() {
    QString cause;
    try {
        const engine::EncodableValue first = co_await usbScannerAsk(false);
        QList<WindowsUsbDevice> devices = readAnswer(first);
        if (!devices.isEmpty()) co_return devices;
        const engine::EncodableValue second = co_await usbScannerAsk(true);
        bool readable = false;
        const QList<WindowsUsbDevice> retried = readAnswer(second, &readable);
        if (readable) devices = retried;
        if (devices.isEmpty()) {
            Json context = Json::object();
            context["initialVerbose"] = false;
            context["retryVerboseOnEmpty"] = true;
            context["initialResultNull"] = std::holds_alternative<std::monostate>(first);
            context["retryResultNull"] = std::holds_alternative<std::monostate>(second);
            context["initialCount"] = 0;
            context["finalCount"] = 0;
            co_await usbScannerReport(std::move(context),
                                      QStringLiteral("No USB printer detected after verbose retry"),
                                      std::nullopt);
        }
        co_return devices;
    } catch (...) {
        cause = ChannelPrintFailure::text(std::current_exception());
    }
    Json context = Json::object();
    context["verbose"] = false;
    context["retryVerboseOnEmpty"] = true;
    co_await usbScannerReport(std::move(context), "listUsbDevices failed: " + cause, std::nullopt);
    throw std::runtime_error(("Failed to list USB devices: " + cause).toStdString());
}
