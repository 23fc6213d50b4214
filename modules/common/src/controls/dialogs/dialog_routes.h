#pragma once

// How the kit's own dialogs find their window and close themselves (private to the kit).

#include <QPointer>
#include <QVariant>

#include <memory>

class CDialog;
class Navigator;
class QWidget;
class Route;

// The navigator of `context`'s window (its own stack first), else nullptr.
Navigator* navigatorFor(const QWidget* context);
// Opens `dialog` as a dialog route on `context`'s window; nullptr (and the dialog deleted) when
// there is no window.
Route* openDialogRoute(const QWidget* context, CDialog* dialog, bool dismissible);
// Closes the route held in `slot` with `value` (nothing when it is gone).
void closeRouteIn(const std::shared_ptr<QPointer<Route>>& slot, const QVariant& value = {});
// The route holding `widget`, closed with `value`.
void closeRouteOf(QWidget* widget, const QVariant& value = {});
