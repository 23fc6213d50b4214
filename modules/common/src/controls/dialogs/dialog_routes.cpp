#include "dialogs/dialog_routes.h"

#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"

#include <QDebug>

Navigator* navigatorFor(const QWidget* context) {
    if (Navigator* nav = Navigator::maybeOf(context)) return nav;
    WindowHost* host = WindowHost::resolve(context);
    return host ? host->navigator() : nullptr;
}

Route* openDialogRoute(const QWidget* context, CDialog* dialog, bool dismissible) {
    Navigator* nav = navigatorFor(context);
    if (!nav) {
        qWarning() << "kit: no window to show a dialog on";
        delete dialog;
        return nullptr;
    }
    DialogRouteOptions o;
    o.barrierDismissible = dismissible;
    o.backDismissible = dismissible;
    o.insets = dialog->effectiveMargin();
    return nav->openDialog(dialog, o);
}

void closeRouteIn(const std::shared_ptr<QPointer<Route>>& slot, const QVariant& value) {
    if (!slot || !*slot) return;
    Route* route = *slot;
    if (Navigator* nav = route->navigator()) nav->removeRoute(route, value);
}

void closeRouteOf(QWidget* widget, const QVariant& value) {
    Route* route = Route::of(widget);
    if (route && route->navigator()) route->navigator()->removeRoute(route, value);
}
