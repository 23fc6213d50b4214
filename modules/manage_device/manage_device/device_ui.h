#pragma once

#include <QString>

#include <exception>
#include <functional>

#include "common/enums/permission.h"

// What the device state machines show, replaced in tests.
struct DeviceUi {
    std::function<void(const QString&)> toastSuccess;
    std::function<void(const QString&)> toastError;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    // Logged and shown as an error toast.
    std::function<void(std::exception_ptr)> reportError;
    // The permission check: true when granted; otherwise it has shown its own toast.
    std::function<bool(Permission permission)> checkPermission;

    static DeviceUi standard();
};
