#pragma once

#include "composite/camera_code_capture.h"

#include <QImage>
#include <QObject>

#include <QFutureWatcher>

class CameraSource;

// Finds the codes in a picture (every format zxing-cpp reads). Each text is cleaned the way
// every scanned text is (ScannedText) before anyone sees it.
CameraCodeCapture readBarcodes(const QImage& image);

// Reads the frames of a camera on a worker thread, one at a time: frames that arrive while one
// is being read are dropped, so a slow read never piles up work. Captures with codes come back
// on the UI thread.
class QrFrameReader : public QObject {
    Q_OBJECT
public:
    explicit QrFrameReader(CameraSource* source, QObject* parent = nullptr);
    ~QrFrameReader() override;

    bool isBusy() const { return busy_; }

signals:
    void detected(const CameraCodeCapture& capture);

private:
    void read(const QImage& frame);

    QFutureWatcher<CameraCodeCapture> watcher_;
    bool busy_ = false;
};
