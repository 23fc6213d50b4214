#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include "common/bloc/bloc.h"
#include "manage_device/device_ui.h"

// Runs the event loop until the state machine has nothing in progress (5 s at most).
inline bool deviceSettle(const BlocBase& bloc) {
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        while (bloc.isProcessing()) {
            if (timer.elapsed() > 5000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    return true;
}

struct DeviceUiLog {
    QStringList successes;
    QStringList errors;
    int reported = 0;
    int loading = 0;  // shown minus closed
    QList<Permission> refused;

    DeviceUi ui(QList<Permission> denied = {}) {
        DeviceUi out;
        out.toastSuccess = [this](const QString& t) { successes << t; };
        out.toastError = [this](const QString& t) { errors << t; };
        out.showLoading = [this] { ++loading; };
        out.closeLoading = [this] { --loading; };
        out.reportError = [this](std::exception_ptr) { ++reported; };
        out.checkPermission = [this, denied](Permission p) {
            if (!denied.contains(p)) return true;
            refused << p;
            return false;
        };
        return out;
    }
};
