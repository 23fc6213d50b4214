// The one shell target the plug-ins open: the date and time settings page. Here it becomes the
// desktop's own date and time settings, started detached and without a shell, so no text reaches
// a command line.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "win32/windows_api.h"

namespace {

// A value above 32 means success to ShellExecute's callers.
constexpr ULONG_PTR kShellLaunched = 42;

struct ShellSettingsProgram {
    const char* desktop;  // matched against XDG_CURRENT_DESKTOP; nullptr matches any
    const char* program;
    QStringList arguments;
};

// The current desktop's own tool first, then whichever known tool is installed.
const QList<ShellSettingsProgram>& shellDateTimePrograms() {
    static const QList<ShellSettingsProgram> programs = {
        {"GNOME", "gnome-control-center", {QStringLiteral("datetime")}},
        {"Unity", "unity-control-center", {QStringLiteral("datetime")}},
        {"KDE", "systemsettings", {QStringLiteral("kcm_clock")}},
        {"KDE", "systemsettings5", {QStringLiteral("clock")}},
        {"X-Cinnamon", "cinnamon-settings", {QStringLiteral("calendar")}},
        {"MATE", "time-admin", {}},
        {"XFCE", "time-admin", {}},
        {"LXDE", "time-admin", {}},
        {nullptr, "gnome-control-center", {QStringLiteral("datetime")}},
        {nullptr, "systemsettings", {QStringLiteral("kcm_clock")}},
        {nullptr, "systemsettings5", {QStringLiteral("clock")}},
        {nullptr, "cinnamon-settings", {QStringLiteral("calendar")}},
        {nullptr, "unity-control-center", {QStringLiteral("datetime")}},
        {nullptr, "time-admin", {}},
    };
    return programs;
}

HINSTANCE shellResult(ULONG_PTR value) {
    return reinterpret_cast<HINSTANCE>(value);
}

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR, LPCWSTR, INT) {
    if (lpFile == nullptr) return shellResult(SE_ERR_FNF);
    const QString operation = lpOperation ? QString::fromUtf16(lpOperation) : QString();
    const QString target = QString::fromUtf16(lpFile);
    if (!operation.isEmpty() &&
        operation.compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0) {
        return shellResult(SE_ERR_NOASSOC);
    }
    if (target.compare(QStringLiteral("ms-settings:dateandtime"), Qt::CaseInsensitive) != 0) {
        return shellResult(SE_ERR_NOASSOC);
    }
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    for (const ShellSettingsProgram& candidate : shellDateTimePrograms()) {
        if (candidate.desktop != nullptr &&
            !desktops.contains(QLatin1String(candidate.desktop), Qt::CaseInsensitive)) {
            continue;
        }
        const QString path = QStandardPaths::findExecutable(QLatin1String(candidate.program));
        if (path.isEmpty()) continue;
        return shellResult(QProcess::startDetached(path, candidate.arguments) ? kShellLaunched
                                                                              : SE_ERR_FNF);
    }
    return shellResult(SE_ERR_NOASSOC);
}
