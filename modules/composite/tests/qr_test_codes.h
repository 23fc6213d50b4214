#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

// A QR code drawn by zxing-cpp's writer, not by our own code: `scale` pixels per module, on a
// white picture of at least `canvas` pixels with the code at `at`.
inline QImage qrTestCode(const QString& text, int scale = 4, QSize canvas = {}, QPoint at = {}) {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(2);
    writer.setEncoding(ZXing::CharacterSet::UTF8);
    const ZXing::BitMatrix m = writer.encode(text.toStdWString(), 0, 0);
    QImage code(m.width() * scale, m.height() * scale, QImage::Format_Grayscale8);
    code.fill(Qt::white);
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            if (!m.get(x, y)) continue;
            for (int dy = 0; dy < scale; ++dy) {
                uchar* line = code.scanLine(y * scale + dy);
                for (int dx = 0; dx < scale; ++dx) line[x * scale + dx] = 0;
            }
        }
    }
    if (canvas.isEmpty()) return code;
    QImage out(canvas.expandedTo(code.size() + QSize(at.x(), at.y())), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(at, code);
    return out;
}
