#pragma once

#include <QFont>
#include <QRectF>

class QPainter;
struct ComponentItem;

// A home tile's mark inside its coloured circle: the component's drawing in white when the
// resources hold it, else the title's first letter. The tiles of the home page and of the
// configuration page draw it the same way.
void paintComponentIconMark(QPainter& painter, const ComponentItem& item, const QRectF& circle,
                            int iconSize, int letterPixelSize, const QFont& baseFont);
