#include "home/component_icon_mark.h"

#include <QFile>
#include <QPainter>

#include "common/controls/images/c_icon.h"
#include "common/menu/component_item.h"

void paintComponentIconMark(QPainter& painter, const ComponentItem& item, const QRectF& circle,
                            int iconSize, int letterPixelSize, const QFont& baseFont) {
    const QString resource = QStringLiteral(":/resources/") + item.icon;
    if (!item.icon.isEmpty() && QFile::exists(resource)) {
        CIcon icon(CIconSpec::svg(item.icon, iconSize, iconSize, Qt::white));
        icon.resize(iconSize, iconSize);
        painter.save();
        painter.translate(circle.center() - QPointF(iconSize / 2.0, iconSize / 2.0));
        icon.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.restore();
        return;
    }
    QFont f = baseFont;
    f.setPixelSize(letterPixelSize);
    f.setBold(true);
    painter.save();
    painter.setFont(f);
    painter.setPen(Qt::white);
    painter.drawText(circle, Qt::AlignCenter, item.titleText().left(1).toUpper());
    painter.restore();
}
