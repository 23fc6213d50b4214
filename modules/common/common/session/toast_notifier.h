#pragma once

#include <QString>

// The toasts that logic code shows. The control kit registers its implementation in the
// ServiceLocator at start-up; the common module itself draws nothing. Without a registration a
// toast is only written to the log.
class ToastNotifier {
public:
    virtual ~ToastNotifier() = default;
    virtual void showToastError(const QString& message) = 0;
    virtual void showToastSuccess(const QString& message) = 0;

    // Through the registered notifier.
    static void error(const QString& message);
    static void success(const QString& message);
};
