#include "common/composite/sideways_wheel.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

void scrollSidewaysByWheel(QScrollBar* bar, const QWheelEvent* event) {
    if (!bar || bar->maximum() <= bar->minimum()) return;
    const QPoint pixels = event->pixelDelta();
    const int delta = pixels.isNull() ? -event->angleDelta().y() : -pixels.y();
    bar->setValue(std::clamp(bar->value() + delta, 0, bar->maximum()));
}
