#pragma once

#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>

// One code found in a camera frame: its text and its corner points in image pixels.
struct DetectedCode {
    QString text;
    QList<QPointF> corners;
};

// The codes of one frame and the size of the image they were found in.
struct CameraCodeCapture {
    QList<DetectedCode> codes;
    QSize imageSize;
};
