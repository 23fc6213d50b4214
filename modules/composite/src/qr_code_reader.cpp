#include "composite/qr_code_reader.h"

#include "common/composite/scanned_text.h"
#include "composite/camera_source.h"

#include <QtConcurrent/QtConcurrentRun>

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

CameraCodeCapture readBarcodes(const QImage& image) {
    CameraCodeCapture capture;
    if (image.isNull()) return capture;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    capture.imageSize = gray.size();
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    for (const ZXing::Result& r : ZXing::ReadBarcodes(view, hints)) {
        if (!r.isValid()) continue;
        DetectedCode code;
        code.text = ScannedText::sanitize(QString::fromStdString(ZXing::TextUtfEncoding::ToUtf8(r.text())));
        const auto& p = r.position();
        for (const auto& point : {p.topLeft(), p.topRight(), p.bottomRight(), p.bottomLeft()}) {
            code.corners.append(QPointF(point.x, point.y));
        }
        capture.codes.append(code);
    }
    return capture;
}

QrFrameReader::QrFrameReader(CameraSource* source, QObject* parent) : QObject(parent) {
    connect(source, &CameraSource::frameReady, this, &QrFrameReader::read);
    connect(&watcher_, &QFutureWatcher<CameraCodeCapture>::finished, this, [this] {
        busy_ = false;
        const CameraCodeCapture capture = watcher_.result();
        if (!capture.codes.isEmpty()) emit detected(capture);
    });
}

QrFrameReader::~QrFrameReader() { watcher_.waitForFinished(); }

void QrFrameReader::read(const QImage& frame) {
    if (busy_) return;
    busy_ = true;
    watcher_.setFuture(QtConcurrent::run([frame] { return readBarcodes(frame); }));
}
