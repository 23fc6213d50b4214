#include "printing/transport/usb_printer.h"

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "printing/exception/print_exception.h"
#include "printing/transport/usb_device_selector.h"
#include "resources/s.h"

#include <QCoro/QCoroTask>

namespace {
UsbPrinter::PermissionPrompt& usbPrinterPrompt() {
    static UsbPrinter::PermissionPrompt prompt;
    return prompt;
}
void usbPrinterLog(std::exception_ptr error) {
    LogUtils::error(error, {}, LogOptions{.show = false});
}
}  // namespace

UsbPrinter::UsbPrinter(PrinterConfig config) : BasePrinter(std::move(config)) {}

void UsbPrinter::setPermissionPrompt(PermissionPrompt prompt) {
    usbPrinterPrompt() = std::move(prompt);
}

QCoro::Task<void> UsbPrinter::showUsbPermissionDialog() {
    if (usbPrinterPrompt()) co_await usbPrinterPrompt()();
}

QCoro::Task<bool> UsbPrinter::askDevice(const PrinterChannel& channel, const char* method,
                                        engine::EncodableMap selector) {
    try {
        const bool answer = co_await channel.invokeFlag(method, std::move(selector));
        co_return answer;
    } catch (...) {
        usbPrinterLog(std::current_exception());
    }
    co_return false;
}

QCoro::Task<bool> UsbPrinter::connectDevice(const PrinterChannel& channel,
                                            engine::EncodableMap selector) {
    const bool attached = co_await askDevice(channel, "isDeviceAttached", selector);
    if (!attached) co_return false;
    const bool permitted = co_await askDevice(channel, "checkPermission", selector);
    if (!permitted) co_await showUsbPermissionDialog();
    const bool opened = co_await askDevice(channel, "connect", selector);
    co_return opened;
}

QCoro::Task<bool> UsbPrinter::isDeviceAttached() {
    const bool attached = co_await askDevice(channel_, "isDeviceAttached", UsbDeviceSelector::usb(config()));
    co_return attached;
}

QCoro::Task<bool> UsbPrinter::checkPermission() {
    const bool permitted = co_await askDevice(channel_, "checkPermission", UsbDeviceSelector::usb(config()));
    co_return permitted;
}

QCoro::Task<bool> UsbPrinter::connect() {
    connected_ = co_await connectDevice(channel_, UsbDeviceSelector::usb(config()));
    co_return connected_;
}

QCoro::Task<void> UsbPrinter::ensureConnected() {
    if (connected_) co_return;
    const bool opened = co_await connect();
    if (!opened) throw PrintException(S::current().cannotConnectToPrinter());
}

QCoro::Task<void> UsbPrinter::print(const char* method, const char* key,
                                    engine::EncodableValue content) {
    co_await ensureConnected();
    std::exception_ptr failure;
    try {
        const bool printed = co_await channel_.invokeFlag(
            method, UsbDeviceSelector::with(UsbDeviceSelector::usb(config()), key, std::move(content)));
        if (!printed) throw PrintException(S::current().cannotSendDataToPrinter());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    usbPrinterLog(failure);
    ChannelPrintFailure::rethrow(
        failure, [this] { connected_ = false; },
        [](const QString& text) { return S::current().printError(text); });
}

QCoro::Task<void> UsbPrinter::printText(QStringList lines) {
    co_await print("printText", "text", lines.join('\n').toStdString());
}

QCoro::Task<void> UsbPrinter::printImage(QByteArray encodedImage) {
    co_await print("printBitmap", "data", UsbDeviceSelector::bytes(encodedImage));
    // The plug-in answers when the bytes are queued; the printer needs a moment to take them.
    co_await Clock::instance().sleep(std::chrono::milliseconds(500));
}

QCoro::Task<bool> UsbPrinter::openDrawer() {
    if (!isSupportOpenDrawer(config().typePrinter)) co_return false;
    co_await ensureConnected();
    try {
        const bool opened = co_await channel_.invokeFlag("openCashDrawer", UsbDeviceSelector::usb(config()));
        co_return opened;
    } catch (const PrinterPlatformError& e) {
        usbPrinterLog(std::current_exception());
        PrinterExceptionHandler::handlePlatformException(e.code(), e.message(), [this] { connected_ = false; });
    } catch (...) {
        usbPrinterLog(std::current_exception());
    }
    co_return false;
}

QCoro::Task<void> UsbPrinter::disconnect() {
    if (!connected_) co_return;
    try {
        co_await channel_.invoke("disconnect", UsbDeviceSelector::usb(config()));
        connected_ = false;
    } catch (...) {
        usbPrinterLog(std::current_exception());
    }
}
