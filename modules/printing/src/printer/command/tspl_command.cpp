#include "printing/command/tspl_command.h"

#include "printing/encoder/printer_text_encoder.h"

#include <QImage>
#include <QLocale>

namespace {
// Shortest text that reads back as the same value, always with a decimal point ("49.0").
QByteArray tsplReal(double value) {
    QByteArray text = QString::number(value, 'f', QLocale::FloatingPointShortest).toLatin1();
    if (!text.contains('.')) text += ".0";
    return text;
}
}  // namespace

namespace TsplCommand {
QByteArray clear() { return "CLS\n"; }
QByteArray print() { return "PRINT 1\n"; }
QByteArray gap(int mm) { return "GAP " + QByteArray::number(mm) + " mm\n"; }
QByteArray size(double widthMm, double heightMm) {
    return "SIZE " + tsplReal(widthMm) + " mm, " + tsplReal(heightMm) + " mm\n";
}
QByteArray direction(int d) { return "DIRECTION " + QByteArray::number(d) + "\n"; }
QByteArray speed(int s) { return "SPEED " + QByteArray::number(s) + "\n"; }

QString textLine(const QString& content, int x, int y) {
    return QStringLiteral("TEXT %1,%2,\"2\",1,1,1,\"%3\"\n")
        .arg(x)
        .arg(y)
        .arg(PrinterTextEncoder::tsplContent(content));
}

QByteArray text(const QString& content, int x, int y) {
    return PrinterTextEncoder::tsplCommandLines(textLine(content, x, y));
}

QByteArray bitmap(const QImage& image, int x, int y) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int w = grey.width();
    const int h = grey.height();
    const int rowBytes = (w + 7) / 8;
    QByteArray out = "BITMAP " + QByteArray::number(x) + ',' + QByteArray::number(y) + ',' +
                     QByteArray::number(rowBytes) + ',' + QByteArray::number(h) + ",0,";
    const qsizetype header = out.size();
    out.resize(header + qsizetype(rowBytes) * h, char(0xFF));
    for (int row = 0; row < h; ++row) {
        const uchar* line = grey.constScanLine(row);
        char* dst = out.data() + header + qsizetype(row) * rowBytes;
        for (int col = 0; col < w; ++col) {
            if (line[col] <= 220) dst[col / 8] = char(uchar(dst[col / 8]) & ~(0x80 >> (col % 8)));
        }
    }
    out.append('\n');
    return out;
}

QByteArray statusRequest() { return QByteArray("\x1b\x21\x3f", 3); }
}  // namespace TsplCommand
