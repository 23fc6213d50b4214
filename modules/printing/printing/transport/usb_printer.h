#pragma once

#include "printing/printer/base_printer.h"
#include "printing/transport/printer_channel.h"

#include <functional>

// A USB receipt printer driven through the printing plug-in: the plug-in lays out the text and
// prints the encoded image; this side names the device and keeps the connected flag. A native
// failure that says the device, its permission or a write was lost clears the flag, so the next
// job connects again.
class UsbPrinter : public BasePrinter, public EscPosMixin {
public:
    explicit UsbPrinter(PrinterConfig config);

    QCoro::Task<bool> connect() override;
    QCoro::Task<void> disconnect() override;
    QCoro::Task<void> printText(QStringList lines) override;
    QCoro::Task<void> printImage(QByteArray encodedImage) override;
    QCoro::Task<bool> openDrawer() override;

    QCoro::Task<bool> isDeviceAttached();
    QCoro::Task<bool> checkPermission();
    // Connects when not connected; throws PrintException when that fails.
    QCoro::Task<void> ensureConnected();
    bool isConnected() const { return connected_; }

    // Tells the user, before "connect", that the system will ask for the device; completes when
    // the notice is closed. Installed by the UI while a window is up; without it nothing shows.
    using PermissionPrompt = std::function<QCoro::Task<void>()>;
    static void setPermissionPrompt(PermissionPrompt prompt);
    static QCoro::Task<void> showUsbPermissionDialog();

    // Shared by the USB label printer: attached, permission (with the notice), connect.
    static QCoro::Task<bool> connectDevice(const PrinterChannel& channel, engine::EncodableMap selector);
    // A yes-or-no call; a failure is logged and answers false.
    static QCoro::Task<bool> askDevice(const PrinterChannel& channel, const char* method,
                                       engine::EncodableMap selector);

private:
    QCoro::Task<void> print(const char* method, const char* key, engine::EncodableValue content);

    PrinterChannel channel_{PrinterChannel::kUsb};
    bool connected_ = false;
};
