// Last error, COM start-up, the title-bar attribute, console and debugger: the process-level
// calls of the runner, as a POSIX process sees them.

#include <unistd.h>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include "win32/win32_testing.h"
#include "win32/windows_api.h"

namespace {

thread_local DWORD processLastError = ERROR_SUCCESS;

// Dark title-bar values by window; windows come and go on the UI thread, but nothing forbids a
// call from elsewhere, so the table is locked.
QMutex processDarkTitleBarMutex;
QHash<quintptr, bool>& processDarkTitleBars() {
    static QHash<quintptr, bool> values;
    return values;
}

}  // namespace

DWORD GetLastError() {
    return processLastError;
}

void SetLastError(DWORD error) {
    processLastError = error;
}

HRESULT CoInitializeEx(LPVOID, DWORD) {
    return S_OK;
}

void CoUninitialize() {}

HRESULT DwmSetWindowAttribute(HWND hwnd, DWORD dwAttribute, LPCVOID pvAttribute,
                              DWORD cbAttribute) {
    if (hwnd == nullptr) return E_HANDLE;
    if (pvAttribute == nullptr) return E_INVALIDARG;
    if (dwAttribute != DWMWA_USE_IMMERSIVE_DARK_MODE) return S_OK;
    if (cbAttribute != sizeof(BOOL)) return E_INVALIDARG;
    const BOOL dark = *static_cast<const BOOL*>(pvAttribute);
    QMutexLocker lock(&processDarkTitleBarMutex);
    processDarkTitleBars().insert(reinterpret_cast<quintptr>(hwnd), dark != FALSE);
    return S_OK;
}

BOOL AttachConsole(DWORD) {
    if (isatty(STDOUT_FILENO) || isatty(STDERR_FILENO) || isatty(STDIN_FILENO)) return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL AllocConsole() {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

BOOL IsDebuggerPresent() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return FALSE;
    // The file is small and generated on read: readLine until the tracer line.
    while (!status.atEnd()) {
        const QByteArray line = status.readLine();
        if (line.startsWith("TracerPid:")) {
            return line.mid(10).trimmed().toLongLong() != 0 ? TRUE : FALSE;
        }
    }
    return FALSE;
}

namespace win32 {

std::optional<bool> darkTitleBar(HWND hwnd) {
    QMutexLocker lock(&processDarkTitleBarMutex);
    const auto it = processDarkTitleBars().constFind(reinterpret_cast<quintptr>(hwnd));
    if (it == processDarkTitleBars().constEnd()) return std::nullopt;
    return *it;
}

}  // namespace win32
