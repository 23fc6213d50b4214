#include "shell_printing_ui.h"

#include <QCoro/QCoroTask>

#include "common/controls/dialogs/view_utils.h"
#include "common/enums/enum_table.h"
#include "common/enums/permission.h"
#include "common/session/permission_ext.h"
#include "common/session/session_ui.h"
#include "printing/widgets/print_template_select_dialog.h"

void ShellPrintingUi::toastSuccess(const QString& message) { ViewUtils::showToastSuccess(message); }

void ShellPrintingUi::toastError(const QString& message) { ViewUtils::showToastError(message); }

void ShellPrintingUi::closeLoading() { ViewUtils::closeLoading(); }

bool ShellPrintingUi::canShowDialog() {
    const auto ui = SessionUi::current();
    return ui && ui->currentContext() != nullptr;
}

QCoro::Task<std::optional<std::int64_t>> ShellPrintingUi::chooseTemplate(
    QList<PrintTemplateConfig> templates) {
    const std::optional<PrintTemplateConfig> chosen =
        co_await PrintTemplateSelectDialog::show(nullptr, std::move(templates));
    if (!chosen) co_return std::nullopt;
    co_return chosen->templateConfigId;
}

bool ShellPrintingUi::checkAndNotify(const QString& permissionKey) {
    const std::optional<Permission> permission = enumFromName<Permission>(permissionKey);
    // A key this build does not know grants nothing.
    return permission && PermissionExt::checkAndNoti(*permission);
}
