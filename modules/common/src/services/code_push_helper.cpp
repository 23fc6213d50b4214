#include "common/services/code_push_helper.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QProcess>

CodePushHelper& CodePushHelper::instance() {
    static CodePushHelper helper;
    return helper;
}

void CodePushHelper::setProcessHooks(Starter starter, Exiter exiter) {
    starter_ = std::move(starter);
    exiter_ = std::move(exiter);
}

QCoro::Task<void> CodePushHelper::checkForUpdates() { co_return; }

QCoro::Task<std::optional<int>> CodePushHelper::currentPatchNumber() { co_return std::nullopt; }

QCoro::Task<void> CodePushHelper::restartWindowsApp() {
    const QString program = QCoreApplication::applicationFilePath();
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool started = starter_ ? starter_(program, arguments)
                                  : QProcess::startDetached(program, arguments);
    if (!started) co_return;  // keep running rather than leave the user with no program
    if (exiter_) {
        exiter_(0);
    } else {
        QCoreApplication::exit(0);
    }
}
