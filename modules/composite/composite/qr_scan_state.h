#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

enum class QrScanStatus { idle, detected, success };

// What QrScanState::copyWith replaces; clearDetected drops the whole detection.
struct QrScanStateChanges {
    bool clearDetected = false;
    std::optional<QList<QPointF>> detectedCorners;
    std::optional<QRectF> detectedRect;
    std::optional<QString> scannedValue;
};

// One moment of a scan cycle; the detection is in normalised coordinates (0..1 of the image).
struct QrScanState {
    QrScanStatus status = QrScanStatus::idle;
    std::optional<QRectF> detectedRect;
    std::optional<QList<QPointF>> detectedCorners;
    std::optional<QString> scannedValue;

    QrScanState copyWith(QrScanStatus newStatus, const QrScanStateChanges& changes = {}) const {
        QrScanState s;
        s.status = newStatus;
        if (!changes.clearDetected) {
            s.detectedRect = changes.detectedRect ? changes.detectedRect : detectedRect;
            s.detectedCorners = changes.detectedCorners ? changes.detectedCorners : detectedCorners;
            s.scannedValue = changes.scannedValue ? changes.scannedValue : scannedValue;
        }
        return s;
    }
    bool operator==(const QrScanState&) const = default;
};
