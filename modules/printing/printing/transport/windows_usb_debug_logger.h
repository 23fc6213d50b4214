#pragma once

#include "common/json.h"

#include <QStringList>

namespace QCoro {
template <typename T>
class Task;
}

// The printing plug-in's own buffer of diagnostic lines for USB printers: read, filtered,
// cleared and summarised. Failures never reach the caller: they become substitute lines that
// later summaries and reports treat like the plug-in's own.
class WindowsUsbDebugLogger {
public:
    static QCoro::Task<QStringList> getDebugLogs();
    static QCoro::Task<QStringList> getFilteredDebugLogs();
    static QCoro::Task<void> clearDebugLogs();
    static QCoro::Task<Json> getConnectionSummary();
    // The summary of lines already read.
    static Json summarize(const QStringList& lines);
};
