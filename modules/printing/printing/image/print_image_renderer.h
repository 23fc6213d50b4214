#pragma once

#include "printing/image/print_block.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <cstdint>

struct PrintData;
struct PrinterConfig;

namespace QCoro {
template <typename T>
class Task;
}

// Where a printout is painted: the image is exactly as wide as the printer's head, so nothing on
// the right edge is lost, and the layout width follows from the head and the pixel ratio.
struct PrintCanvas {
    int headDots = 576;
    double pixelRatio = 1.76;
    double textScale = 1;
    double margin = 8;

    // 80 mm (1): 576 dots at 1.76; 57 mm (2): 384 dots at 1.2 with text 1.125 larger; 75 mm and
    // any other paper: 512 dots at 1.6.
    static PrintCanvas forReceipt(std::int64_t typePaper);
    // The logical width the blocks are laid out in, inside the margins.
    double contentWidth() const;
};

// A rendered job: the grey image and what each printer language makes of it.
struct PrintImageJob {
    QImage image;           // 8-bit grey, white ground
    QByteArray png;         // what BasePrinter::printImage takes
};

// Turns a block tree into the printer's image and its raster bytes. Layout and painting need no
// UI-thread state, so they run on a worker; the tree is built on the UI thread beforehand.
class PrintImageRenderer {
public:
    // Lays out and paints a receipt tree at the canvas: width headDots, white ground, 8-bit grey.
    static QImage render(PrintBlock& root, const PrintCanvas& canvas);
    // Lays out and paints a label tree at one dot per unit, inside the 8-unit margin, as large as
    // the tree lays out within the given width.
    static QImage renderLabel(PrintBlock& root, double width);
    // The 1-bit picture a receipt printer prints of the image (black: prints).
    static QImage threshold(const QImage& image);
    static QByteArray png(const QImage& image);

    // ESC/POS raster chunks (bit-image bands, feed and cut) and a TSPL BITMAP of the image.
    static QList<QByteArray> escPosRaster(const QImage& image);
    static QByteArray tsplBitmap(const QImage& image, int x = 0, int y = 0);

    // The queue's entry for receipt printers: builds the tree on the calling (UI) thread from the
    // print data and its template, then lays out, paints and encodes it on a worker.
    static QCoro::Task<PrintImageJob> receiptJob(const PrintData& data, const PrinterConfig& printer);
    // The same for a tree already built (previews of edited templates, reports).
    static QCoro::Task<PrintImageJob> renderOnWorker(PrintBlockPtr root, PrintCanvas canvas);
};
