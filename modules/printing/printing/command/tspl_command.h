#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// The TSPL commands of the label printers, each a text line ending in LF (the status query
// excepted). Stateless; each call returns new bytes.
namespace TsplCommand {
QByteArray clear();                      // CLS
QByteArray print();                      // PRINT 1
QByteArray gap(int mm);                  // GAP n mm
QByteArray size(double widthMm, double heightMm);  // SIZE w mm, h mm (reals keep a ".0")
QByteArray direction(int d);             // DIRECTION d
QByteArray speed(int s);                 // SPEED s
// The TEXT command as text, for layouts that still work on the line (diacritics, joining); its
// content is cleaned so that it cannot close the quotes. Ends with LF.
QString textLine(const QString& content, int x, int y);
// The TEXT command as the printer gets it (through PrinterTextEncoder::tsplCommandLines).
QByteArray text(const QString& content, int x, int y);
// BITMAP x,y,bytesPerRow,height,0, then the rows (bit 0 is a dot: grey level 220 or less), LF.
QByteArray bitmap(const QImage& image, int x, int y);
QByteArray statusRequest();              // ESC ! ?
}  // namespace TsplCommand
