#pragma once

#include <QString>

#include <exception>
#include <functional>

// What the shift state machines show the user, replaced in tests: toasts, the loading layer and
// the error report (logged, sent to telemetry and shown as a toast).
struct ShiftUi {
    std::function<void(const QString&)> toastSuccess;
    std::function<void(const QString&)> toastError;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(std::exception_ptr)> reportError;

    static ShiftUi standard();
};
