#pragma once

#include "printing/printer/base_printer.h"
#include "printing/transport/printer_channel.h"

#include <QImage>

// A USB printer named by its Windows device id. The application builds every byte and the
// plug-in writes them as they are; a failed connection leaves a diagnostic report.
class WindowsUsbPrinterBase : public BasePrinter, public EscPosMixin {
public:
    explicit WindowsUsbPrinterBase(PrinterConfig config) : BasePrinter(std::move(config)) {}

    QCoro::Task<bool> connect() override;
    QCoro::Task<void> disconnect() override;
    QCoro::Task<bool> openDrawer() override;
    QCoro::Task<bool> isDeviceAttached();
    // Connects when not connected; throws PrintException when that fails.
    QCoro::Task<void> ensureConnected();
    bool isConnected() const { return connected_; }

protected:
    // Calls a print method with the bytes; true when the plug-in wrote them.
    QCoro::Task<bool> write(const char* method, QByteArray bytes);

private:
    // Whether the device is there; false when not or when asking failed (`reported` then tells
    // that the failure already left its report).
    QCoro::Task<bool> attached(bool* reported);
    void report(const QString& error, std::optional<QString> stackTrace = std::nullopt);

    PrinterChannel channel_{PrinterChannel::kUsb};
    bool connected_ = false;
};

// The Windows USB receipt printer: ESC/POS text, and images as GS v 0 bands of at most 500 rows.
class WindowsUsbPrinter : public WindowsUsbPrinterBase {
public:
    static constexpr int kBandRows = 500;
    using WindowsUsbPrinterBase::WindowsUsbPrinterBase;

    QCoro::Task<void> printText(QStringList lines) override;
    QCoro::Task<void> printImage(QByteArray encodedImage) override;
    QCoro::Task<bool> _sendDataToNative(QByteArray bytes);

    static QByteArray textJob(const QStringList& lines);
    // The image over opaque white, widened to a multiple of 8 dots, in ARGB32.
    static QImage padToByteWidth(const QImage& image);
    // One centred GS v 0 raster: ESC a 1 before the first band only, FS . before every band.
    static QByteArray rasterBand(const QImage& band, bool first);
};
