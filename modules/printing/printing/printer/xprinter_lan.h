#pragma once

#include "printing/mixin/socket_mixin.h"
#include "printing/printer/base_printer.h"

#include <QImage>

#include <functional>

// A network label printer speaking TSPL on port 9100. One connection attempt; each copy is one
// label framed by the printer's set-up (size, gap, direction, speed) and PRINT.
class XPrinterLan : public BasePrinter, public SocketMixin {
public:
    explicit XPrinterLan(PrinterConfig config);

    QCoro::Task<bool> connect() override;
    QCoro::Task<void> disconnect() override;
    QCoro::Task<void> printText(QStringList lines) override;
    QCoro::Task<void> printImage(QByteArray encodedImage) override;

    // The label text job. Each line is a TSPL command (or several, one per line feed) and goes
    // through the printer text encoder, so no text can end its quotes or add a command.
    QByteArray textJob(const QStringList& lines) const;
    QByteArray imageJob(const QImage& image) const;
    // The same jobs for any label printer of this configuration (the USB label printers build
    // them too): the text job at a speed, the image job with its bitmap at x, y.
    static QByteArray labelTextJob(const PrinterConfig& config, const QStringList& lines, int speed);
    static QByteArray labelImageJob(const PrinterConfig& config, const QImage& image, int x, int y);

protected:
    // The XP-470B does not answer status queries and prints its text faster.
    virtual bool skipsStatusCheck() const { return false; }
    virtual int textSpeed() const { return 2; }

private:
    static QByteArray frame(const PrinterConfig& config, int speed, int gap);
    QCoro::Task<void> send(QByteArray job);
    // Checks the connection, sends the job that makeJob builds; every failure is a
    // PrintException.
    QCoro::Task<void> runJob(std::function<QByteArray()> makeJob);
};

class Xp470bLan : public XPrinterLan {
public:
    using XPrinterLan::XPrinterLan;

protected:
    bool skipsStatusCheck() const override { return true; }
    int textSpeed() const override { return 3; }
};
