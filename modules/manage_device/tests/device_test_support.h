#pragma once


#include "common/bloc/bloc.h"
#include "manage_device/device_ui.h"
#include "widget_test_support.h"

// Runs the event loop until the state machine has nothing in progress.
inline bool deviceSettle(const BlocBase& bloc) {
    widget_test::spin();
    const bool settled = widget_test::spinUntil([&] { return !bloc.isProcessing(); });
    widget_test::spin();
    return settled && !bloc.isProcessing();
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
