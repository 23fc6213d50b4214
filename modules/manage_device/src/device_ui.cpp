#include "manage_device/device_ui.h"

#include "common/controls/dialogs/view_utils.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"

DeviceUi DeviceUi::standard() {
    DeviceUi ui;
    ui.toastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    ui.toastError = [](const QString& text) { ViewUtils::showToastError(text); };
    ui.showLoading = [] { ViewUtils::showLoading(); };
    ui.closeLoading = [] { ViewUtils::closeLoading(); };
    ui.reportError = [](std::exception_ptr error) { LogUtils::error(error); };
    ui.checkPermission = [](Permission permission) { return PermissionExt::checkAndNoti(permission); };
    return ui;
}
