#include "login/login_logo.h"

#include <QPainter>

LoginLogo::LoginLogo(int height, QWidget* parent)
    : QWidget(parent), renderer_(QStringLiteral(":/login/assets/logo.svg")) {
    setFixedHeight(height);
}

void LoginLogo::paintEvent(QPaintEvent*) {
    if (!renderer_.isValid()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QSizeF size = renderer_.defaultSize();
    size.scale(QSizeF(rect().size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                        size);
    renderer_.render(&painter, target);
}
