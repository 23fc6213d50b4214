#include "printing/transport/windows_usb_log_file_manager.h"

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "printing/transport/windows_usb_debug_logger.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <QDebug>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString kLogRule = QString(61, QChar(0x2500));
const QString kLogDoubleRule = QString(61, QChar(0x2550));

QString logFileHexId(std::int64_t id) {
    return QString::number(id, 16).toUpper().rightJustified(4, '0');
}

QString logFileGenerated() {
    return "Generated: " + Clock::instance().now().toString("yyyy-MM-dd HH:mm:ss.zzz");
}

QString logFileFlag(const Json& value) {
    return value.is_boolean() ? (value.get<bool>() ? "true" : "false")
                              : QString::fromStdString(value.dump());
}

// Written whole or not at all, readable by the user alone.
std::optional<QString> logFileWrite(const QString& name, const QString& text) {
    const QString dir = WindowsUsbLogFileManager::getLogsDirectory();
    if (!QDir().mkpath(dir)) return std::nullopt;
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = QDir(dir).filePath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return std::nullopt;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(text.toUtf8());
    if (!file.commit()) return std::nullopt;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

void logFilePrune() {
    QDir dir(WindowsUsbLogFileManager::getLogsDirectory());
    const QFileInfoList reports = dir.entryInfoList({"printer_log_*.txt"}, QDir::Files,
                                                    QDir::Time | QDir::Reversed);
    // Oldest first; the names' timestamps break ties of equal modification times.
    QFileInfoList ordered = reports;
    std::stable_sort(ordered.begin(), ordered.end(), [](const QFileInfo& a, const QFileInfo& b) {
        if (a.lastModified() != b.lastModified()) return a.lastModified() < b.lastModified();
        return a.fileName() < b.fileName();
    });
    for (qsizetype i = 0; i + WindowsUsbLogFileManager::kMaxReports < ordered.size(); ++i) {
        QFile::remove(ordered[i].absoluteFilePath());
    }
}
}  // namespace

QString WindowsUsbLogFileManager::getLogsDirectory() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath("printer_logs");
}

QString WindowsUsbLogFileManager::generateLogFileName(std::optional<std::int64_t> productId,
                                                      std::optional<std::int64_t> vendorId) {
    QString name = "printer_log_" + Clock::instance().now().toString("yyyyMMdd_HHmmss");
    if (vendorId && productId) name += "_VID" + logFileHexId(*vendorId) + "_PID" + logFileHexId(*productId);
    return name + ".txt";
}

QString WindowsUsbLogFileManager::connectionReport(const QString& deviceId, const QString& error,
                                                   std::optional<std::int64_t> productId,
                                                   std::optional<std::int64_t> vendorId,
                                                   const std::optional<QString>& stackTrace,
                                                   const QStringList& nativeLines) {
    const Json summary = WindowsUsbDebugLogger::summarize(nativeLines);
    QStringList out;
    const auto section = [&](const char* title) { out << kLogRule << title << kLogRule; };
    const auto banner = [&](const QString& title) { out << kLogDoubleRule << title << kLogDoubleRule; };
    out << "\u2554" + QString(60, QChar(0x2550)) + "\u2557"
        << QStringLiteral("\u2551         Windows USB Printer Debug Log                     \u2551")
        << "\u255A" + QString(60, QChar(0x2550)) + "\u255D";
    out << "" << logFileGenerated() << "";
    section("DEVICE INFORMATION");
    if (vendorId) out << QStringLiteral("VID: %1 (0x%2)").arg(*vendorId).arg(logFileHexId(*vendorId));
    if (productId) out << QStringLiteral("PID: %1 (0x%2)").arg(*productId).arg(logFileHexId(*productId));
    if (!deviceId.isEmpty()) out << "Device ID: " + deviceId;
    out << "";
    section("ERROR INFORMATION");
    out << "Error: " + error;
    if (stackTrace) out << "" << "Stack Trace:" << *stackTrace;
    out << "";
    section("CONNECTION SUMMARY");
    const std::pair<const char*, const char*> rows[] = {
        {"Total logs: ", "total_logs"},           {"Has errors: ", "has_errors"},
        {"Error count: ", "error_count"},         {"Found via USBPRINT: ", "found_via_usbprint"},
        {"Found via USB enum: ", "found_via_usb_enum"}, {"Found via spooler: ", "found_via_spooler"},
        {"WinUSB initialized: ", "winusb_initialized"}, {"Using RAW mode: ", "using_raw_mode"},
        {"Using spooler: ", "using_spooler"},     {"Connect success: ", "connect_success"}};
    for (const auto& [label, key] : rows) out << QLatin1String(label) + logFileFlag(summary[key]);
    out << "";
    if (!summary["recent_errors"].empty()) {
        out << "Recent errors:";
        for (const Json& line : summary["recent_errors"]) out << "  - " + QString::fromStdString(line.get<std::string>());
        out << "";
    }
    banner(QStringLiteral("NATIVE DEBUG LOGS (%1 entries)").arg(nativeLines.size()));
    out << "";
    if (nativeLines.isEmpty()) out << "(No logs available)";
    else out << nativeLines;
    out << "";
    banner("TROUBLESHOOTING HINTS");
    out << "";
    const QString all = nativeLines.join('\n');
    const auto hint = [&](bool when, const QStringList& lines) {
        if (when) out << lines << "";
    };
    hint(all.contains("ERROR_ACCESS_DENIED") || all.contains("Access is denied"),
         {"\u26A0\uFE0F  ACCESS DENIED ERROR DETECTED", "   Another driver is using this device exclusively.",
          "   Solutions:", "   1. Uninstall Epson OPOS/Advanced Printer Driver",
          "   2. Stop Epson services in Windows Services", "   3. Install WinUSB driver using Zadig tool"});
    hint(all.contains("ERROR_SHARING_VIOLATION"),
         {"\u26A0\uFE0F  SHARING VIOLATION DETECTED", "   Device is already open by another application.",
          "   Solutions:", "   1. Close other applications that may use the printer",
          "   2. Restart computer", "   3. Check Task Manager for processes using the device"});
    hint(all.contains("Device not found"),
         {"\u26A0\uFE0F  DEVICE NOT FOUND", "   USB device enumeration failed.", "   Solutions:",
          "   1. Check USB cable connection", "   2. Verify VID/PID are correct", "   3. Try different USB port",
          "   4. Check Device Manager", "   5. Restart printer"});
    hint(!summary["connect_success"].get<bool>() && summary["found_via_usb_enum"].get<bool>(),
         {"\u2139\uFE0F  Device found but connection failed.",
          "   Check error logs above for specific error codes."});
    banner("End of log file");
    return out.join('\n') + '\n';
}

QString WindowsUsbLogFileManager::scanFailureReport(const Json& context, const QString& reason,
                                                    const std::optional<QString>& stackTrace,
                                                    const QStringList& nativeLines) {
    QStringList out{"=== Windows USB Scan Failure Log ===", logFileGenerated(), "", "Reason: " + reason};
    if (context.is_object() && !context.empty()) {
        out << "Context:";
        for (const auto& [key, value] : context.items()) {
            const QString text = value.is_null() ? "(null)"
                                 : value.is_string() ? QString::fromStdString(value.get<std::string>())
                                                     : QString::fromStdString(value.dump());
            out << "  - " + QString::fromStdString(key) + ": " + text;
        }
    }
    out << "";
    if (stackTrace) out << "Stack Trace:" << *stackTrace << "";
    out << QStringLiteral("Native Debug Logs (%1 entries):").arg(nativeLines.size());
    if (nativeLines.isEmpty()) out << "(No logs available)";
    else out << nativeLines;
    out << "" << "=== End of Scan Failure Log ===";
    return out.join('\n') + '\n';
}

QCoro::Task<std::optional<QString>> WindowsUsbLogFileManager::saveLogsToFile(
    QString deviceId, QString error, std::optional<std::int64_t> productId,
    std::optional<std::int64_t> vendorId, std::optional<QString> stackTrace) {
    try {
        const QStringList lines = co_await WindowsUsbDebugLogger::getDebugLogs();
        const QString text = connectionReport(deviceId, error, productId, vendorId, stackTrace, lines);
        const std::optional<QString> path = logFileWrite(generateLogFileName(productId, vendorId), text);
        if (!path) throw std::runtime_error("the report could not be written");
        logFilePrune();
        qDebug().noquote() << "[USB Log] Log saved to: " + *path;
        co_return path;
    } catch (...) {
        LogUtils::error(QStringLiteral("Failed to save logs to file"), {}, LogOptions{.show = false});
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> WindowsUsbLogFileManager::saveScanFailureLatestLog(
    Json context, QString reason, std::optional<QString> stackTrace) {
    try {
        const QStringList lines = co_await WindowsUsbDebugLogger::getFilteredDebugLogs();
        const std::optional<QString> path =
            logFileWrite("usb_scan_latest.txt", scanFailureReport(context, reason, stackTrace, lines));
        if (!path) throw std::runtime_error("the report could not be written");
        qDebug().noquote() << "[USB Log] Scan failure log saved to: " + *path;
        co_return path;
    } catch (...) {
        LogUtils::error(QStringLiteral("Failed to save scan failure log"), {}, LogOptions{.show = false});
    }
    co_return std::nullopt;
}
