#include "printing/transport/device_channel_printer.h"

#include "common/services/log_utils.h"
#include "printing/exception/print_exception.h"
#include "printing/transport/usb_device_selector.h"
#include "resources/s.h"

#include <QCoro/QCoroTask>

namespace {
void deviceChannelLog(std::exception_ptr error) {
    LogUtils::error(error, {}, LogOptions{.show = false});
}
}  // namespace

QCoro::Task<bool> DeviceChannelPrinter::connect() {
    if (traits_.skipsConnectWhenConnected && connected_) co_return true;
    try {
        connected_ = co_await channel_.invokeFlag("connect");
        co_return connected_;
    } catch (...) {
        deviceChannelLog(std::current_exception());
    }
    co_return false;
}

QCoro::Task<void> DeviceChannelPrinter::ensureConnected() {
    if (connected_) co_return;
    const bool opened = co_await connect();
    if (!opened) throw PrintException(S::current().cannotConnectToPrinter());
}

QCoro::Task<void> DeviceChannelPrinter::print(const char* method, const char* key,
                                              engine::EncodableValue content) {
    co_await ensureConnected();
    std::exception_ptr failure;
    try {
        engine::EncodableMap arguments;
        arguments[engine::EncodableValue(key)] = std::move(content);
        const engine::EncodableValue answer = co_await channel_.invoke(method, std::move(arguments));
        const bool* printed = std::get_if<bool>(&answer);
        if (traits_.printNeedsTrue && !(printed && *printed)) {
            throw PrintException(S::current().cannotSendDataToPrinter());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    deviceChannelLog(failure);
    const bool printError = traits_.otherErrorIsPrintError;
    ChannelPrintFailure::rethrow(
        failure, [this] { connected_ = false; },
        [printError](const QString& text) {
            return printError ? S::current().printError(text) : S::current().cannotSendDataToPrinter();
        },
        traits_.mapsNativeErrors);
}

QCoro::Task<void> DeviceChannelPrinter::printText(QStringList lines) {
    co_await print("printText", "text", lines.join('\n').toStdString());
}

QCoro::Task<void> DeviceChannelPrinter::printImage(QByteArray encodedImage) {
    co_await print("printBitmap", "data", UsbDeviceSelector::bytes(encodedImage));
}

QCoro::Task<bool> DeviceChannelPrinter::openDrawer() {
    if (!traits_.opensDrawer || !isSupportOpenDrawer(config().typePrinter)) co_return false;
    co_await ensureConnected();
    try {
        const bool opened = co_await channel_.invokeFlag("openCashDrawer");
        co_return opened;
    } catch (const PrinterPlatformError& e) {
        deviceChannelLog(std::current_exception());
        PrinterExceptionHandler::handlePlatformException(e.code(), e.message(), [this] { connected_ = false; });
    } catch (...) {
        deviceChannelLog(std::current_exception());
    }
    co_return false;
}

QCoro::Task<void> DeviceChannelPrinter::disconnect() {
    if (!connected_) co_return;
    try {
        co_await channel_.invoke("disconnect");
        connected_ = false;
    } catch (...) {
        deviceChannelLog(std::current_exception());
        if (traits_.disconnectAlwaysClears) connected_ = false;
    }
}
