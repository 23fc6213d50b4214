#include "kit3_support.h"

#include "common/controls/c_dialog.h"
#include "common/controls/navigator.h"
#include "common/controls/window_host.h"

#include <QDebug>
#include <QPainter>

QString Kit3Texts::enter(const QString& value) {
    QString text = t("enter", "Nhập {text}");
    return text.replace(QStringLiteral("{text}"), value);
}

Navigator* kit3Navigator(const QWidget* context) {
    if (Navigator* nav = Navigator::maybeOf(context)) return nav;
    WindowHost* host = WindowHost::resolve(context);
    return host ? host->navigator() : nullptr;
}

Route* kit3OpenDialog(const QWidget* context, CDialog* dialog, bool dismissible) {
    Navigator* nav = kit3Navigator(context);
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

void kit3CloseRoute(const std::shared_ptr<QPointer<Route>>& slot, const QVariant& value) {
    if (!slot || !*slot) return;
    Route* route = *slot;
    if (Navigator* nav = route->navigator()) nav->removeRoute(route, value);
}

void kit3CloseRouteOf(QWidget* widget, const QVariant& value) {
    Route* route = Route::of(widget);
    if (route && route->navigator()) route->navigator()->removeRoute(route, value);
}

void kit3FillRounded(QPainter* p, const QRectF& box, double radius, const QColor& fill,
                     const QColor& outline) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setBrush(fill);
    if (outline.alpha() > 0) {
        p->setPen(QPen(outline, 1));
        p->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    } else {
        p->setPen(Qt::NoPen);
        p->drawRoundedRect(box, radius, radius);
    }
    p->restore();
}
