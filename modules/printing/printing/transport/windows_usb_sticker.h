#pragma once

#include "printing/transport/windows_usb_printer.h"

// The Windows USB label printer: TSPL label jobs; images always at 0, 0.
class WindowsUsbSticker : public WindowsUsbPrinterBase {
public:
    using WindowsUsbPrinterBase::WindowsUsbPrinterBase;

    QCoro::Task<void> printText(QStringList lines) override;
    QCoro::Task<void> printImage(QByteArray encodedImage) override;
};
