#pragma once

#include "printing/printing/printing_ui.h"

// The print queue's toasts, loading layer, template choice and permission notices, drawn with
// the control kit on the main window.
class ShellPrintingUi : public PrintingUi {
public:
    void toastSuccess(const QString& message) override;
    void toastError(const QString& message) override;
    void closeLoading() override;
    bool canShowDialog() override;
    QCoro::Task<std::optional<std::int64_t>> chooseTemplate(QList<PrintTemplateConfig> templates) override;
    bool checkAndNotify(const QString& permissionKey) override;
};
