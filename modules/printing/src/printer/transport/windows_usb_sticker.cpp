#include "printing/transport/windows_usb_sticker.h"

#include "common/services/log_utils.h"
#include "printing/exception/print_exception.h"
#include "printing/printer/xprinter_lan.h"
#include "printing/transport/usb_device_selector.h"

#include <QCoro/QCoroTask>

QCoro::Task<void> WindowsUsbSticker::printText(QStringList lines) {
    std::exception_ptr failure;
    try {
        co_await ensureConnected();
        const bool written = co_await write("printText", XPrinterLan::labelTextJob(config(), lines, 3));
        if (!written) {
            throw PrintException(QStringLiteral("Failed to send text data to USB printer"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    // The label screen has no failure list of its own: the user sees this one as a toast.
    LogUtils::error(failure);
    ChannelPrintFailure::rethrow(failure, {}, [](const QString& text) { return "Error printing text: " + text; },
                                 false);
}

QCoro::Task<void> WindowsUsbSticker::printImage(QByteArray encodedImage) {
    co_await ensureConnected();
    std::exception_ptr failure;
    try {
        const QImage image = QImage::fromData(encodedImage);
        if (image.isNull()) throw PrintException(QStringLiteral("Invalid image data"));
        const bool written = co_await write("printBitmap", XPrinterLan::labelImageJob(config(), image, 0, 0));
        if (!written) {
            throw PrintException(QStringLiteral("Failed to print image on Windows USB printer"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    LogUtils::error(failure, {}, LogOptions{.show = false});
    ChannelPrintFailure::rethrow(failure, {}, [](const QString& text) {
        return "Error printing image on Windows USB printer: " + text;
    }, false);
}
