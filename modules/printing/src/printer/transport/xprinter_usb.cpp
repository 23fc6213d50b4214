#include "printing/transport/xprinter_usb.h"

#include "common/services/log_utils.h"
#include "printing/exception/print_exception.h"
#include "printing/printer/advanced_config.h"
#include "printing/printer/xprinter_lan.h"
#include "printing/transport/usb_device_selector.h"
#include "printing/transport/usb_printer.h"
#include "resources/s.h"

#include <QCoro/QCoroTask>
#include <QImage>

XPrinterUsb::XPrinterUsb(PrinterConfig config) : BasePrinter(std::move(config)) {}

QCoro::Task<bool> XPrinterUsb::connect() {
    connected_ = co_await UsbPrinter::connectDevice(channel_, UsbDeviceSelector::usb(config(), true));
    co_return connected_;
}

QCoro::Task<void> XPrinterUsb::sendJob(std::function<QByteArray()> makeJob) {
    std::exception_ptr failure;
    try {
        if (!connected_) {
            const bool opened = co_await connect();
            if (!opened) throw PrintException(S::current().cannotConnectToPrinter());
        }
        const QByteArray job = makeJob();
        const bool written = co_await channel_.invokeFlag(
            "sendData", UsbDeviceSelector::with(UsbDeviceSelector::usb(config(), true), "data",
                                                UsbDeviceSelector::bytes(job)));
        if (!written) throw PrintException(S::current().cannotSendDataToPrinter());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    LogUtils::error(failure, {}, LogOptions{.show = false});
    ChannelPrintFailure::rethrow(
        failure, [this] { connected_ = false; },
        [](const QString& text) { return S::current().printError(text); });
}

QCoro::Task<void> XPrinterUsb::printText(QStringList lines) {
    const PrinterConfig printer = config();
    // Named, not a temporary of the co_await expression: this compiler destroys such a
    // temporary twice.
    std::function<QByteArray()> job = [printer, lines] { return XPrinterLan::labelTextJob(printer, lines, 2); };
    co_await sendJob(job);
}

QCoro::Task<void> XPrinterUsb::printImage(QByteArray encodedImage) {
    const PrinterConfig printer = config();
    std::function<QByteArray()> job = [printer, encodedImage] {
        const QImage image = QImage::fromData(encodedImage);
        if (image.isNull()) throw PrintException(S::current().invalidData());
        const AdvancedConfig advanced = AdvancedConfig::fromJson(printer.advancedSettings);
        return XPrinterLan::labelImageJob(printer, image, int(advanced.printX), int(advanced.printY));
    };
    co_await sendJob(job);
}

QCoro::Task<void> XPrinterUsb::disconnect() {
    if (!connected_) co_return;
    try {
        co_await channel_.invoke("disconnect", UsbDeviceSelector::usb(config(), true));
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
    }
    connected_ = false;
}
