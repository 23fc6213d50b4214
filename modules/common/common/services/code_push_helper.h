#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

// In-place code patches do not exist on this platform: the updater is reported unavailable, no
// patch is ever downloaded, installed or run, and no restart is offered for one. Full installer
// updates are the start-up's business. restartWindowsApp stays for callers that need a restart.
class CodePushHelper {
public:
    static CodePushHelper& instance();

    bool isUpdaterAvailable() const { return false; }
    // Returns at once: there is no updater.
    QCoro::Task<void> checkForUpdates();
    // None: no patch is ever installed.
    QCoro::Task<std::optional<int>> currentPatchNumber();

    // Starts this program again (directly, not through a shell) and ends this process with 0.
    QCoro::Task<void> restartWindowsApp();

    // For tests: how a program is started (true when started) and how the process ends.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
    using Exiter = std::function<void(int code)>;
    void setProcessHooks(Starter starter, Exiter exiter);

private:
    Starter starter_;
    Exiter exiter_;
};
