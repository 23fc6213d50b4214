#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;

// The filled corner triangle that marks a selected tile: the box is clipped to its rounded
// outline and the 15 × 15 right triangle of its top-right corner is filled.
struct BadgePainter {
    QColor color;
    double radius = 0;
    double badgeSize = 15;
    void paint(QPainter* painter, const QRectF& box) const;
};

// A triangle badge in the tile's colour and corner radius.
struct CSelectorBadgeDecoration {
    QColor color;
    double radius = 0;
    BadgePainter createBoxPainter() const { return {color, radius, 15}; }
};

// The "New" ribbon: the upper-right half of a 35 × 35 square (its top-right corner rounded 10)
// in red, the word written along the diagonal in white. Drawn from the box's top-right point.
struct CBadgeDecoration {
    QColor color = QColor::fromRgba(0xFFF44336);
    double badgeSize = 35;
    QString text = QStringLiteral("New");
    double radius = 10;
    void paint(QPainter* painter, const QRectF& box) const;
};

// A box that paints a decoration over its content (a foreground decoration).
class CDecoratedBox : public QWidget {
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter*, const QRectF&)>;
    CDecoratedBox(QWidget* child, Painter foreground, QWidget* parent = nullptr);
    void setForeground(Painter foreground);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Overlay;
    Overlay* overlay_;
};
