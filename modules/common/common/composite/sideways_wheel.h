#pragma once

class QScrollBar;
class QWheelEvent;

// Moves a sideways-scrolling row by a wheel's turn: turning down scrolls right, clamped to the
// row's ends, as an immediate jump. Mice without a sideways wheel can still reach every chip.
void scrollSidewaysByWheel(QScrollBar* bar, const QWheelEvent* event);
