#include "ordering/side_pages/side_page_ui.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_dimen.h"

SidePageUi SidePageUi::standard() {
    SidePageUi ui;
    ui.tablet = AppDimen::current().isTablet();
    ui.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    ui.showToastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    ui.showLoading = [] { ViewUtils::showLoading(); };
    ui.closeLoading = [] { ViewUtils::closeLoading(); };
    ui.close = [](QWidget* page) {
        if (Navigator* navigator = page ? Navigator::maybeOf(page) : nullptr) {
            if (Route* route = Route::of(page)) navigator->removeRoute(route);
        }
    };
    ui.confirm = [](QWidget* page, QString title, QString message,
                    QString yes) -> QCoro::Task<bool> {
        ViewUtils::ConfirmDialogArgs args;
        args.title = std::move(title);
        args.message = std::move(message);
        args.yesText = std::move(yes);
        const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(page, args);
        co_return answer.value_or(false);
    };
    return ui;
}
