#pragma once

#include <QColor>
#include <QFont>
#include <QMouseEvent>
#include <QPainterPath>
#include <QWidget>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "common/controls/theme/kit_fonts.h"
#include "common/models/color.h"

// Shared drawing of the table map's cards (private to the module).
namespace table_card {

inline constexpr double kInset = 10;         // room for the count badge at the top right
inline constexpr double kHeaderHeight = 30;
inline constexpr double kRadius = 6;
inline const QColor kFreeGrey{0xD8, 0xDA, 0xDE};
inline const QColor kQrGreen{0x4C, 0xAF, 0x50};
inline const QColor kDarkText{0x0A, 0x0A, 0x0A};
inline const QColor kMutedText{0x4C, 0x4C, 0x4C};
inline const QColor kBadgeRed{0xE8, 0x4F, 0x4F};

inline QColor toQColor(Color color) { return QColor::fromRgba(color.argb); }

// The body colour with near-black at 15 % laid over it.
inline QColor darkened(const QColor& body) {
    const double a = 0.15;
    auto mix = [a](int over, int under) { return int(over * a + under * (1 - a) + 0.5); };
    return QColor(mix(0x0A, body.red()), mix(0x0A, body.green()), mix(0x0A, body.blue()));
}

// The card's box inside the widget, leaving the badge's corner free.
inline QRectF cardBox(const QRectF& widget) {
    return widget.adjusted(0, kInset, -kInset, 0);
}

inline QFont textFont(double pixelSize, bool bold = false) {
    QFont font(KitFonts::textFamily());
    font.setPixelSize(int(pixelSize));
    font.setBold(bold);
    return font;
}

inline void drawGlyph(QPainter& painter, const QRectF& box, char32_t glyph, double size,
                      const QColor& color) {
    if (!KitFonts::hasIconFont()) return;
    QFont font(KitFonts::iconFamily());
    font.setPixelSize(int(size));
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, QString::fromUcs4(&glyph, 1));
}

// The red pill with the number of orders, on the card's top-right corner.
inline void drawCountBadge(QPainter& painter, const QRectF& widget, int count) {
    const QString text = QString::number(count);
    painter.setFont(textFont(11, true));
    const double width = std::max(20.0, painter.fontMetrics().horizontalAdvance(text) + 10.0);
    const QRectF pill(widget.right() - width, widget.top(), width, 20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBadgeRed);
    painter.drawRoundedRect(pill, 10, 10);
    painter.setPen(Qt::white);
    painter.drawText(pill, Qt::AlignCenter, text);
}

// A left-button release inside the card.
inline bool isTap(const QWidget* card, const QMouseEvent* event) {
    return event->button() == Qt::LeftButton && card->rect().contains(event->position().toPoint());
}

// The more button at the header's right end.
inline void placeMoreButton(QWidget* more, const QRect& widget) {
    if (!more) return;
    const QRectF box = cardBox(widget);
    more->move(int(box.right() - more->width()), int(box.top()));
}

// The rounded card filled with its body colour and its header strip; returns the outline.
inline QPainterPath paintShape(QPainter& painter, const QRectF& box, const QColor& body,
                               const QColor& header) {
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(shape, body);
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), kHeaderHeight), header);
    painter.restore();
    return shape;
}

}  // namespace table_card
