#pragma once

#include "printing/printer/base_printer.h"
#include "printing/transport/printer_channel.h"

// A USB label printer: builds the TSPL label job itself and hands the plug-in the bytes.
class XPrinterUsb : public BasePrinter {
public:
    explicit XPrinterUsb(PrinterConfig config);

    QCoro::Task<bool> connect() override;
    QCoro::Task<void> disconnect() override;
    QCoro::Task<void> printText(QStringList lines) override;
    QCoro::Task<void> printImage(QByteArray encodedImage) override;
    bool isConnected() const { return connected_; }

private:
    QCoro::Task<void> sendJob(std::function<QByteArray()> makeJob);

    PrinterChannel channel_{PrinterChannel::kUsb};
    bool connected_ = false;
};
