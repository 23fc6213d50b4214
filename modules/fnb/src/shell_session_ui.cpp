#include "shell_session_ui.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/session/login_service.h"
#include "initializer/root_navigation.h"
#include "resources/s.h"

QObject* ShellSessionUi::currentContext() {
    Navigator* navigator = RootNavigation::rootNavigator();
    const Route* top = navigator ? navigator->currentRoute() : nullptr;
    return top ? top->content() : nullptr;
}

void ShellSessionUi::showLoading(QObject* context) {
    ViewUtils::showLoading(qobject_cast<QWidget*>(context));
}

void ShellSessionUi::closeLoading() {
    ViewUtils::closeLoading();
}

QCoro::Task<void> ShellSessionUi::showSystemNotice(QObject* context, const QString& message) {
    ViewUtils::ConfirmDialogArgs args;
    args.title = S::textByName(u"systemNotification");
    args.message = message;
    args.yesText = S::textByName(u"understood");
    args.showNoButton = false;
    args.canDismiss = false;
    co_await ViewUtils::showConfirmDialog(qobject_cast<QWidget*>(context), args);
}

namespace {

QCoro::Task<void> shellOpenDeviceList() {
    if (Navigator* navigator = RootNavigation::rootNavigator()) {
        navigator->openNamed(QStringLiteral("/list_device_page"));
    }
    co_return;
}

}  // namespace

QCoro::Task<void> ShellSessionUi::showSelectDevice(
    QObject* context, const QList<SelectableDevice>& devices,
    std::function<void(const SelectableDevice&)> onSelect) {
    // The shop's device list, where the user picks one, belongs to the devices module; until it
    // lands the notice leads to the list's route, which shows the not-found page.
    Q_UNUSED(devices);
    Q_UNUSED(onSelect);
    const std::function<QCoro::Task<void>()> select = &shellOpenDeviceList;
    co_await ViewUtils::showSelectDevice(qobject_cast<QWidget*>(context), select);
}

void ShellSessionUi::showToastError(const QString& message) {
    ViewUtils::showToastError(message);
}

void ShellSessionUi::showToastSuccess(const QString& message) {
    ViewUtils::showToastSuccess(message);
}
