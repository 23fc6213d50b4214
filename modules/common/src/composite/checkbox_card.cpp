#include "common/composite/checkbox_card.h"

#include "common/controls/text/c_text.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kCheckboxOrange(0xFFFC732B);
const QColor kCheckboxGrey(0xFF8E8E93);
}  // namespace

CheckboxCard::CheckboxCard(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    auto* row = new QHBoxLayout(this);
    // Unselected cards keep 1 px each side so that they are as wide as a bordered one.
    const int side = f_.selected ? 16 : 17;
    row->setContentsMargins(side, f_.hasIcon ? 4 : 8, side, f_.hasIcon ? 2 : 8);
    row->setSpacing(0);
    CTextOptions o;
    o.color = f_.selected ? kCheckboxOrange : kCheckboxGrey;
    o.textAlign = TextAlign::center;
    o.maxLines = 2;
    o.height = 1.3;
    text_ = CText::body(f_.title, o);
    row->addWidget(text_, 1);
    if (f_.menuBuilder) {
        auto* arrow = CText::body(QString(QChar(0x25BE)),
                                  CTextOptions{.fontSize = 20,
                                               .color = f_.selected ? kCheckboxOrange : kCheckboxGrey});
        arrow->setFixedWidth(20);
        row->addWidget(arrow);
    }
    if (f_.minWidth) setMinimumWidth(int(*f_.minWidth));
    if (!f_.enabled) {
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.7);
        setGraphicsEffect(fade);
    }
}

QRect CheckboxCard::menuAnchor() const {
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    return QRect(QPoint(topLeft.x(), topLeft.y() + height()), QSize(width(), 0));
}

void CheckboxCard::tap() {
    if (!f_.enabled) return;
    if (f_.menuBuilder) {
        // Nothing can be placed under a card that has not been laid out yet.
        if (!isVisible() || width() <= 0) return;
        QMenu menu;
        const QList<QAction*> entries = f_.menuBuilder();
        for (QAction* a : entries) menu.addAction(a);
        menu.exec(menuAnchor().topLeft());
        return;
    }
    if (f_.onTap) f_.onTap();
}

void CheckboxCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void CheckboxCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, 6, 6);
    if (f_.selected) {
        p.setPen(QPen(kCheckboxOrange, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        // The corner triangle, clipped to the rounded corner.
        p.setClipPath(shape);
        QPainterPath tri;
        tri.moveTo(box.right() - 15, box.top());
        tri.lineTo(box.right(), box.top());
        tri.lineTo(box.right(), box.top() + 15);
        tri.closeSubpath();
        p.fillPath(tri, kCheckboxOrange);
    } else {
        p.fillPath(shape, QColor(0xFFF2F2F2));
    }
}
