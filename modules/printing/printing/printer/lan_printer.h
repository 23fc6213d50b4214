#pragma once

#include "printing/mixin/socket_mixin.h"
#include "printing/printer/base_printer.h"

#include <QImage>

// A network receipt printer speaking ESC/POS on port 9100: connection with retries, the text
// job, the raster image job and the cash drawer.
class LanPrinter : public BasePrinter, public SocketMixin, public EscPosMixin {
public:
    explicit LanPrinter(PrinterConfig config);

    QCoro::Task<bool> connect() override;
    QCoro::Task<void> disconnect() override;
    QCoro::Task<void> printText(QStringList lines) override;
    QCoro::Task<void> printImage(QByteArray encodedImage) override;
    QCoro::Task<bool> openDrawer() override;

    // The bytes of a text job: ESC @, each non-empty line as ESC/POS text, ESC d 3, five LF,
    // GS V 0.
    static QByteArray textJob(const QStringList& lines);
    // The chunks of a raster job: set-up, one ESC * 33 band per 24 rows, feed and cut.
    static QList<QByteArray> imageJob(const QImage& image);
    // Whether a pixel prints: opaque enough to count and darker than grey level 220.
    static bool shouldPrintColor(QRgb pixel);
};
