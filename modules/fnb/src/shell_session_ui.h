#pragma once

#include "common/session/session_ui.h"
#include "common/session/toast_notifier.h"

// The session code's dialogs, loading layer and toasts, drawn with the control kit on the main
// window.
class ShellSessionUi : public SessionUi, public ToastNotifier {
public:
    QObject* currentContext() override;
    void showLoading(QObject* context) override;
    void closeLoading() override;
    QCoro::Task<void> showSystemNotice(QObject* context, const QString& message) override;
    QCoro::Task<void> showSelectDevice(
        QObject* context, const QList<SelectableDevice>& devices,
        std::function<void(const SelectableDevice&)> onSelect) override;
    QCoro::Task<bool> showLogoutDialog(QObject* context) override;
    QCoro::Task<std::optional<bool>> showCloseShiftDialog(QObject* context) override;

    void showToastError(const QString& message) override;
    void showToastSuccess(const QString& message) override;
};
