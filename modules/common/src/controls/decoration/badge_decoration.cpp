#include "common/controls/decoration/badge_decoration.h"

#include "common/controls/layout/edge_insets.h"
#include "common/controls/theme/kit_fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

void BadgePainter::paint(QPainter* painter, const QRectF& box) const {
    if (box.width() <= 0 || box.height() <= 0) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(CBorderRadius::circular(radius).path(box), Qt::IntersectClip);
    painter->translate(box.left() + box.width() - badgeSize, box.top());
    QPainterPath triangle;
    triangle.moveTo(0, 0);
    triangle.lineTo(badgeSize, 0);
    triangle.lineTo(badgeSize, badgeSize);
    triangle.closeSubpath();
    painter->fillPath(triangle, color);
    painter->restore();
}

void CBadgeDecoration::paint(QPainter* painter, const QRectF& box) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(box.left() + box.width() - badgeSize, box.top());
    const double s = badgeSize;
    QPainterPath square = CBorderRadius{0, radius, 0, 0}.path(QRectF(0, 0, s, s));
    QPainterPath lower;
    lower.moveTo(0, 0);
    lower.lineTo(0, s);
    lower.lineTo(s, s);
    lower.closeSubpath();
    painter->fillPath(square.subtracted(lower), color);

    QFont font(KitFonts::textFamily());
    font.setPixelSize(10);
    const double diagonal = s * std::sqrt(2.0);
    QTextLayout layout(text, font);
    QTextOption opt(Qt::AlignHCenter);
    layout.setTextOption(opt);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(diagonal);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const double th = line.height();
    const double a = std::sqrt(2 * (th / 2) * (th / 2)) + 1;
    painter->translate(a, -a);
    painter->rotate(45);
    painter->setPen(Qt::white);
    layout.draw(painter, QPointF(0, 0));
    painter->restore();
}

class CDecoratedBox::Overlay : public QWidget {
public:
    explicit Overlay(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    Painter foreground;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!foreground) return;
        QPainter p(this);
        foreground(&p, QRectF(rect()));
    }
};

CDecoratedBox::CDecoratedBox(QWidget* child, Painter foreground, QWidget* parent)
    : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (child) l->addWidget(child);
    overlay_ = new Overlay(this);
    overlay_->foreground = std::move(foreground);
    overlay_->raise();
}

void CDecoratedBox::setForeground(Painter foreground) {
    overlay_->foreground = std::move(foreground);
    overlay_->update();
}

void CDecoratedBox::resizeEvent(QResizeEvent*) {
    overlay_->setGeometry(rect());
    overlay_->raise();
}
