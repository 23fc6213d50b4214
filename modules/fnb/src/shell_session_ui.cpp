#include "shell_session_ui.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/text/c_rich_text.h"
#include "common/controls/theme/text_style.h"
#include "common/controls/navigation/window_host.h"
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

namespace {

Navigator* shellNavigatorFor(QObject* context) {
    WindowHost* host = WindowHost::resolve(qobject_cast<QWidget*>(context));
    return host ? host->navigator() : RootNavigation::rootNavigator();
}

// A dialog button's choice: closes the dialog's route with `value` as its result.
CButton::Callback shellCloseWith(std::shared_ptr<QPointer<QWidget>> dialog, bool value) {
    return [dialog, value] {
        if (!*dialog) return;
        if (Route* route = Route::of(*dialog)) route->navigator()->removeRoute(route, value);
    };
}

DialogRouteOptions shellChoiceDialogOptions() {
    DialogRouteOptions options;
    options.barrierDismissible = false;
    return options;
}

}  // namespace

QCoro::Task<bool> ShellSessionUi::showLogoutDialog(QObject* context) {
    Navigator* navigator = shellNavigatorFor(context);
    if (!navigator) co_return false;
    auto dialog = std::make_shared<QPointer<QWidget>>();
    CDialog::Fields f;
    f.title = S::textByName(u"logout");
    f.centerTitle = true;
    f.message = S::textByName(u"msgLogout");
    f.actions = {CButton::cancel(), CButton::agree(shellCloseWith(dialog, true))};
    auto* view = new CDialog(std::move(f));
    *dialog = view;
    const QVariant result = co_await navigator->showDialog(view, shellChoiceDialogOptions());
    co_return result.isValid() && result.toBool();
}

QCoro::Task<std::optional<bool>> ShellSessionUi::showCloseShiftDialog(QObject* context) {
    Navigator* navigator = shellNavigatorFor(context);
    if (!navigator) co_return std::nullopt;
    auto dialog = std::make_shared<QPointer<QWidget>>();
    const QString closeShift = S::textByName(u"closeShift");
    const QString logout = S::textByName(u"logout");
    TextStyle marked = CTextStyle::body();
    marked.color = AppColors::current().secondary;
    marked.fontWeight = 500;
    const QChar quote = QLatin1Char('"');
    const HighlightMap highlights{{QStringLiteral("closeShift"), {quote + closeShift + quote, marked}},
                                  {QStringLiteral("logout"), {quote + logout + quote, marked}}};
    const QString text = S::messageByName(
        u"msgLogoutWithOpenShift", {QStringLiteral("{closeShift}"), QStringLiteral("{logout}")});
    CDialog::Fields f;
    f.title = S::textByName(u"notification");
    f.centerTitle = true;
    f.showCloseButton = true;
    f.content = CRichText::buildWithHighlights(CTextStyle::body(), highlights, text);
    f.actions = {CButton::custom(shellCloseWith(dialog, false),
                                 {.backgroundColor = QColor(Qt::white),
                                  .borderColor = AppColors::current().primary,
                                  .label = logout,
                                  .labelColor = AppColors::current().primary}),
                 CButton::custom(shellCloseWith(dialog, true), {.label = closeShift})};
    auto* view = new CDialog(std::move(f));
    *dialog = view;
    const QVariant result = co_await navigator->showDialog(view, shellChoiceDialogOptions());
    if (!result.isValid()) co_return std::nullopt;
    co_return result.toBool();
}

void ShellSessionUi::showToastError(const QString& message) {
    ViewUtils::showToastError(message);
}

void ShellSessionUi::showToastSuccess(const QString& message) {
    ViewUtils::showToastSuccess(message);
}
