#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

struct PrintTemplateConfig;

namespace QCoro {
template <typename T>
class Task;
}

// What the print queue shows on screen. The application shell implements it with the control
// kit (toasts, loading layer, template dialog, permission notices); tests fake it. The queue
// never touches a widget itself.
class PrintingUi {
public:
    virtual ~PrintingUi() = default;

    virtual void toastSuccess(const QString& message) = 0;
    virtual void toastError(const QString& message) = 0;
    virtual void closeLoading() = 0;
    // Whether a window is up that can hold a dialog (the root navigator has a page).
    virtual bool canShowDialog() = 0;
    // Asks which template prints; none when the user dismissed the choice.
    virtual QCoro::Task<std::optional<std::int64_t>> chooseTemplate(
        QList<PrintTemplateConfig> templates) = 0;
    // Whether the signed-in user holds the permission (by its key); tells the user when not.
    virtual bool checkAndNotify(const QString& permissionKey) = 0;
};

// Used until the shell installs its own: no dialogs, toasts only logged, every permission held
// by the checks of the caller.
std::shared_ptr<PrintingUi> headlessPrintingUi();
