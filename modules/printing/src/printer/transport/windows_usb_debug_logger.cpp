#include "printing/transport/windows_usb_debug_logger.h"

#include "common/services/log_utils.h"
#include "printing/transport/printer_channel.h"
#include "printing/transport/usb_device_selector.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace {
QStringList debugLoggerLines(const engine::EncodableValue& answer) {
    QStringList lines;
    const auto* list = std::get_if<engine::EncodableList>(&answer);
    if (!list) return lines;
    for (const engine::EncodableValue& item : *list) {
        if (const auto* text = std::get_if<std::string>(&item)) {
            lines << QString::fromStdString(*text);
        } else if (!item.isNull()) {
            try {
                lines << QString::number(item.longValue());
            } catch (...) {
                lines << QStringLiteral("?");
            }
        }
    }
    return lines;
}

// At most 120 of the plug-in's lines, those with one of the keywords of a scan's phases.
engine::EncodableMap debugLoggerFilter() {
    engine::EncodableList keywords;
    for (const char* k : {"phase_", "stats", "error", "failed", "exception", "reject", "skip",
                          "missing_vidpid", "detail_fail_count", "setupdigetclassdevs",
                          "setupdigetdeviceinterfacedetail", "listusbdevices"}) {
        keywords.emplace_back(k);
    }
    engine::EncodableMap filter;
    filter[engine::EncodableValue("maxEntries")] = int32_t(120);
    filter[engine::EncodableValue("includeKeywords")] = keywords;
    return filter;
}

QStringList debugLoggerFailure(const char* method, std::exception_ptr error, const QString& logLine) {
    const QString text = ChannelPrintFailure::text(error);
    LogUtils::error(logLine + text, {}, LogOptions{.show = false});
    return {QStringLiteral("ERROR: %1 on %2 failed: %3")
                .arg(QLatin1String(method), QLatin1String(PrinterChannel::kUsb), text),
            QStringLiteral("ERROR: stack trace: (not available)")};
}
}  // namespace

QCoro::Task<QStringList> WindowsUsbDebugLogger::getDebugLogs() {
    try {
        const engine::EncodableValue answer = co_await PrinterChannel(PrinterChannel::kUsb).invoke("getDebugLogs");
        co_return debugLoggerLines(answer);
    } catch (...) {
        co_return debugLoggerFailure("getDebugLogs", std::current_exception(),
                                     QStringLiteral("Failed to get debug logs: "));
    }
}

QCoro::Task<QStringList> WindowsUsbDebugLogger::getFilteredDebugLogs() {
    try {
        const engine::EncodableValue answer =
            co_await PrinterChannel(PrinterChannel::kUsb).invoke("getDebugLogsFiltered", debugLoggerFilter());
        co_return debugLoggerLines(answer);
    } catch (const PrinterMissingPlugin&) {
        co_return QStringList{
            QStringLiteral("WARN: getDebugLogsFiltered is not available in current runner binary."),
            QStringLiteral("WARN: Please stop and run the Windows app again for native plugin updates.")};
    } catch (...) {
        co_return debugLoggerFailure("getDebugLogsFiltered", std::current_exception(),
                                     QStringLiteral("Failed to get filtered debug logs: "));
    }
}

QCoro::Task<void> WindowsUsbDebugLogger::clearDebugLogs() {
    try {
        co_await PrinterChannel(PrinterChannel::kUsb).invoke("clearDebugLogs");
    } catch (...) {
        LogUtils::error("Failed to clear debug logs: " + ChannelPrintFailure::text(std::current_exception()),
                        {}, LogOptions{.show = false});
    }
}

Json WindowsUsbDebugLogger::summarize(const QStringList& lines) {
    const auto any = [&](const char* needle) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString& l) { return l.contains(QLatin1String(needle)); });
    };
    Json recent = Json::array();
    int errors = 0;
    for (const QString& line : lines) {
        if (!line.contains(QLatin1String("ERROR"))) continue;
        ++errors;
        if (recent.size() < 5) recent.push_back(line.toStdString());
    }
    return Json{{"total_logs", lines.size()},
                {"has_errors", errors > 0},
                {"error_count", errors},
                {"found_via_usbprint", any("Found via USBPRINT")},
                {"found_via_usb_enum", any("Found via USB enumerator")},
                {"found_via_spooler", any("Found via spooler")},
                {"winusb_initialized", any("WinUsb_Initialize OK")},
                {"using_raw_mode", any("Using RAW USBPRINT")},
                {"using_spooler", any("Using Windows Spooler")},
                {"connect_success", any("Connect SUCCESS")},
                {"recent_errors", recent}};
}

QCoro::Task<Json> WindowsUsbDebugLogger::getConnectionSummary() {
    const QStringList lines = co_await getDebugLogs();
    co_return summarize(lines);
}
