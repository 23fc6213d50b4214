#include "shifts/shift_ui.h"

#include "common/controls/dialogs/view_utils.h"
#include "common/services/log_utils.h"

ShiftUi ShiftUi::standard() {
    ShiftUi ui;
    ui.toastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    ui.toastError = [](const QString& text) { ViewUtils::showToastError(text); };
    ui.showLoading = [] { ViewUtils::showLoading(); };
    ui.closeLoading = [] { ViewUtils::closeLoading(); };
    ui.reportError = [](std::exception_ptr error) { LogUtils::error(error); };
    return ui;
}
