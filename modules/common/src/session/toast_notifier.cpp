#include "common/session/toast_notifier.h"

#include <QDebug>

#include "common/di/service_locator.h"

void ToastNotifier::error(const QString& message) {
    if (auto notifier = ServiceLocator::instance().getOrNull<ToastNotifier>()) {
        notifier->showToastError(message);
    } else {
        qWarning().noquote() << "Toast (no notifier registered):" << message;
    }
}

void ToastNotifier::success(const QString& message) {
    if (auto notifier = ServiceLocator::instance().getOrNull<ToastNotifier>()) {
        notifier->showToastSuccess(message);
    } else {
        qInfo().noquote() << "Toast (no notifier registered):" << message;
    }
}
