#pragma once

// The plain rounded box the kit's tiles, cells and popups paint (private to the kit).

#include <QColor>
#include <QRectF>

class QPainter;

// A rounded box with an optional one-pixel outline.
void fillRoundedBox(QPainter* painter, const QRectF& box, double radius, const QColor& fill,
                    const QColor& outline = Qt::transparent);
