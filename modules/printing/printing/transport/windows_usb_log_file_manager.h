#pragma once

#include "common/json.h"

#include <QString>

#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

// Plain-text reports for USB printers that cannot be found or opened: one per failed
// connection and one latest scan failure, in "printer_logs" under the user's data folder. The
// folder is the user's alone (0700, files 0600) and keeps the newest kMaxReports connection
// reports, so a printer that fails every second does not fill the disk. Nothing here throws.
class WindowsUsbLogFileManager {
public:
    static constexpr int kMaxReports = 50;

    static QString getLogsDirectory();
    // "printer_log_yyyyMMdd_HHmmss[_VIDxxxx_PIDxxxx].txt", local time.
    static QString generateLogFileName(std::optional<std::int64_t> productId,
                                       std::optional<std::int64_t> vendorId);
    // The connection report (with the plug-in's debug lines, a summary and hints); the written
    // path, or none.
    static QCoro::Task<std::optional<QString>> saveLogsToFile(
        QString deviceId, QString error, std::optional<std::int64_t> productId,
        std::optional<std::int64_t> vendorId, std::optional<QString> stackTrace = std::nullopt);
    // "usb_scan_latest.txt", replaced at each scan failure. `context` is an object; its null
    // values are written as "(null)".
    static QCoro::Task<std::optional<QString>> saveScanFailureLatestLog(
        Json context, QString reason, std::optional<QString> stackTrace = std::nullopt);

    // The report texts, without reading the plug-in (the callers above read it first).
    static QString connectionReport(const QString& deviceId, const QString& error,
                                    std::optional<std::int64_t> productId,
                                    std::optional<std::int64_t> vendorId,
                                    const std::optional<QString>& stackTrace,
                                    const QStringList& nativeLines);
    static QString scanFailureReport(const Json& context, const QString& reason,
                                     const std::optional<QString>& stackTrace,
                                     const QStringList& nativeLines);
};
