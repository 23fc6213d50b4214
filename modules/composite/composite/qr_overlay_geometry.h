#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Where the scan overlay draws its aiming frame. All in canvas pixels unless said otherwise.
namespace QrOverlayGeometry {
// The 260 x 260 square in the middle of the canvas.
QRectF defaultFrame(const QSizeF& canvas);
// The square around a detected code (normalised rectangle and corners), at least 160 wide, kept
// inside the canvas; none without a usable detection.
std::optional<QRectF> detectedFrame(const QSizeF& canvas, const std::optional<QRectF>& rect,
                                    const std::optional<QList<QPointF>>& corners);
// The frame drawn at a point of the move from the default square to the detected one.
QRectF frameAt(const QRectF& from, const QRectF& to, double progress);
// The arm length of the corner marks of a frame.
double cornerArm(const QRectF& frame);
}  // namespace QrOverlayGeometry
