#pragma once

#include <QImage>

#include "data/entities/printer/printer_config.h"

#include <QByteArray>
#include <QStringList>

namespace QCoro {
template <typename T>
class Task;
}

// The one interface through which the print queue, the cash-drawer action and the printer setup
// drive a printer. Used in this order: connect() once per job, then printText or printImage once
// per copy, then disconnect(). A failed print throws PrintException.
class BasePrinter {
public:
    explicit BasePrinter(PrinterConfig config) : config_(std::move(config)) {}
    virtual ~BasePrinter() = default;

    virtual QCoro::Task<bool> connect() = 0;
    virtual QCoro::Task<void> disconnect() = 0;
    virtual QCoro::Task<void> printText(QStringList lines) = 0;
    virtual QCoro::Task<void> printImage(QByteArray encodedImage) = 0;
    // True when the drawer pulse was delivered; printers without a drawer port answer false.
    virtual QCoro::Task<bool> openDrawer();
    // Prints the test page through printImage, so it fails as a printout would on this printer.
    QCoro::Task<void> printTest();
    // The test page of a paper kind: a white square as wide as the head, a QR code at its centre.
    static QImage testPage(std::int64_t typePaper);

    const PrinterConfig& config() const { return config_; }

    // Printer kinds with a cash-drawer port.
    static bool isSupportOpenDrawer(std::int64_t typePrinter);

private:
    PrinterConfig config_;
};

// Marks the printers that speak ESC/POS.
class EscPosMixin {};
