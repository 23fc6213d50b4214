#pragma once

#include "printing/printer_routes.h"
#include "printing/usb_printer_devices.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <memory>

namespace engine {
class BinaryMessenger;
class MethodResult;
struct MethodCall;
}
class PrinterSink;

// Our stand-in for the native printing plug-in on Linux: answers "printing/usb_printer" (both
// the Android and the Windows flavour of the calls), the device printers' channels and the
// card terminal's printer channel. USB printers are the ones the kernel's printer driver lists
// in sysfs; a deployment route sends any selector to a network printer instead.
class PrintingStandIn {
public:
    static constexpr const char* kChannels[] = {"printing/usb_printer", "printing/sunmi_printer",
                                                "printing/imin_printer",
                                                "external_sdk_adapter/mpos_pro_printer"};

    PrintingStandIn(engine::BinaryMessenger* messenger, UsbPrinterDevices devices, PrinterRoutes routes);
    ~PrintingStandIn();
    PrintingStandIn(const PrintingStandIn&) = delete;
    PrintingStandIn& operator=(const PrintingStandIn&) = delete;

    // The plug-in's diagnostic lines, newest last (at most kMaxDebugLines).
    static constexpr int kMaxDebugLines = 500;
    const QStringList& debugLines() const { return debugLines_; }

    // The ESC/POS a laid-out text job becomes: each line in Latin-1 without control bytes.
    static QByteArray textJob(const QString& text);
    // The ESC/POS raster job of an image: over white, widened to whole bytes, GS v 0 bands.
    static QByteArray imageJob(const QImage& image);

private:
    struct Target;
    void handle(const std::string& channel, const engine::MethodCall& call,
                std::shared_ptr<engine::MethodResult> result);
    void debug(const QString& line);

    engine::BinaryMessenger* messenger_;
    UsbPrinterDevices devices_;
    PrinterRoutes routes_;
    QHash<QString, std::shared_ptr<PrinterSink>> open_;
    QStringList debugLines_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern "C" void PrintingStandInRegisterWithRegistrar(struct ZentilPluginRegistrar* registrar);
