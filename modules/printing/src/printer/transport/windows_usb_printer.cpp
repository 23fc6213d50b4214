#include "printing/transport/windows_usb_printer.h"

#include "common/services/log_utils.h"
#include "printing/command/esc_pos_command.h"
#include "printing/encoder/printer_text_encoder.h"
#include "printing/exception/print_exception.h"
#include "printing/transport/usb_device_selector.h"
#include "printing/transport/windows_usb_log_file_manager.h"

#include <QCoro/QCoroTask>
#include <QPainter>

namespace {
void windowsUsbLog(std::exception_ptr error) {
    LogUtils::error(error, {}, LogOptions{.show = false});
}
}  // namespace

void WindowsUsbPrinterBase::report(const QString& error, std::optional<QString> stackTrace) {
    runGuarded(
        [](PrinterConfig c, QString e, std::optional<QString> trace) -> QCoro::Task<void> {
            co_await WindowsUsbLogFileManager::saveLogsToFile(c.windowsDeviceId.value_or(QString()), e,
                                                              c.productId, c.vendorId, trace);
        }(config(), error, std::move(stackTrace)),
        "USB printer report");
}

QCoro::Task<bool> WindowsUsbPrinterBase::attached(bool* reported) {
    *reported = false;
    std::exception_ptr failure;
    try {
        const bool present = co_await channel_.invokeFlag("isDeviceAttached", UsbDeviceSelector::windows(config()));
        co_return present;
    } catch (...) {
        failure = std::current_exception();
    }
    windowsUsbLog(failure);
    *reported = true;
    const PrinterConfig c = config();
    co_await WindowsUsbLogFileManager::saveLogsToFile(
        c.windowsDeviceId.value_or(QString()),
        "isDeviceAttached on " + QString(PrinterChannel::kUsb) + " failed: " + ChannelPrintFailure::text(failure),
        c.productId, c.vendorId, QStringLiteral("(not available)"));
    co_return false;
}

QCoro::Task<bool> WindowsUsbPrinterBase::isDeviceAttached() {
    bool reported = false;
    const bool present = co_await attached(&reported);
    co_return present;
}

QCoro::Task<bool> WindowsUsbPrinterBase::connect() {
    bool reported = false;
    const bool present = co_await attached(&reported);
    if (!present) {
        // One report per failed connection: a failed question already wrote its own.
        if (!reported) report(QStringLiteral("Device not attached"));
        co_return false;
    }
    try {
        connected_ = co_await channel_.invokeFlag("connect", UsbDeviceSelector::windows(config()));
        if (!connected_) report(QStringLiteral("Connection returned false"));
        co_return connected_;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        windowsUsbLog(failure);
        report(ChannelPrintFailure::text(failure), QStringLiteral("(not available)"));
    }
    co_return false;
}

QCoro::Task<void> WindowsUsbPrinterBase::ensureConnected() {
    if (connected_) co_return;
    const bool opened = co_await connect();
    if (!opened) throw PrintException(QStringLiteral("Failed to connect to Windows USB printer"));
}

QCoro::Task<bool> WindowsUsbPrinterBase::write(const char* method, QByteArray bytes) {
    const bool written = co_await channel_.invokeFlag(
        method, UsbDeviceSelector::with(UsbDeviceSelector::windows(config()), "data",
                                        UsbDeviceSelector::bytes(bytes)));
    co_return written;
}

QCoro::Task<bool> WindowsUsbPrinterBase::openDrawer() {
    if (!isSupportOpenDrawer(config().typePrinter)) co_return false;
    co_await ensureConnected();
    try {
        const bool opened = co_await channel_.invokeFlag("openCashDrawer", UsbDeviceSelector::windows(config()));
        co_return opened;
    } catch (...) {
        windowsUsbLog(std::current_exception());
    }
    co_return false;
}

QCoro::Task<void> WindowsUsbPrinterBase::disconnect() {
    if (!connected_) co_return;
    try {
        co_await channel_.invoke("disconnect", UsbDeviceSelector::windows(config()));
        connected_ = false;
    } catch (...) {
        windowsUsbLog(std::current_exception());
    }
}

QCoro::Task<bool> WindowsUsbPrinter::_sendDataToNative(QByteArray bytes) {
    const bool written = co_await write("printBitmap", std::move(bytes));
    co_return written;
}

QByteArray WindowsUsbPrinter::textJob(const QStringList& lines) {
    // Order text comes from outside: it goes through the printer text encoder, so no character
    // can become a command byte.
    QByteArray job = EscPosCommand::initilize();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) job += '\n';
        job += PrinterTextEncoder::latin1(PrinterTextEncoder::plainMarks(lines[i]));
    }
    return job + EscPosCommand::feed(3) + QByteArray(5, '\n') + EscPosCommand::cutFull();
}

QImage WindowsUsbPrinter::padToByteWidth(const QImage& source) {
    // Always over white: a transparent pixel has no colour of its own and must not print black.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width() % 8 == 0 ? image.width() : image.width() - image.width() % 8 + 8;
    QImage padded(width, image.height(), QImage::Format_ARGB32);
    padded.fill(Qt::white);
    QPainter painter(&padded);
    painter.drawImage(0, 0, image);
    painter.end();
    return padded;
}

QByteArray WindowsUsbPrinter::rasterBand(const QImage& band, bool first) {
    const int widthBytes = band.width() / 8;
    const int height = band.height();
    QByteArray out;
    if (first) out += QByteArray("\x1b\x61\x31", 3);
    out += QByteArray("\x1c\x2e", 2);
    out += QByteArray("\x1d\x76\x30\x00", 4);
    out.append(char(widthBytes & 0xFF)).append(char((widthBytes >> 8) & 0xFF));
    out.append(char(height & 0xFF)).append(char((height >> 8) & 0xFF));
    const qsizetype start = out.size();
    out.resize(start + qsizetype(widthBytes) * height, '\0');
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        for (int x = 0; x < widthBytes * 8; ++x) {
            // Luminance as the raster conversion takes it; a dot where it is below the middle.
            if (qGray(line[x]) < 128) out[start + qsizetype(y) * widthBytes + x / 8] |= char(0x80 >> (x % 8));
        }
    }
    return out;
}

QCoro::Task<void> WindowsUsbPrinter::printText(QStringList lines) {
    co_await ensureConnected();
    std::exception_ptr failure;
    try {
        const bool written = co_await write("printText", textJob(lines));
        if (!written) {
            throw PrintException(QStringLiteral("Failed to print text on Windows USB printer"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    windowsUsbLog(failure);
    ChannelPrintFailure::rethrow(failure, {}, [](const QString& text) {
        return "Error printing text on Windows USB printer: " + text;
    }, false);
}

QCoro::Task<void> WindowsUsbPrinter::printImage(QByteArray encodedImage) {
    co_await ensureConnected();
    std::exception_ptr failure;
    try {
        const QImage decoded = QImage::fromData(encodedImage);
        if (decoded.isNull()) throw PrintException(QStringLiteral("Failed to decode image data."));
        const QImage image = padToByteWidth(decoded);
        co_await _sendDataToNative(EscPosCommand::initilize());
        for (int top = 0; top < image.height(); top += kBandRows) {
            const int rows = std::min(kBandRows, image.height() - top);
            const QByteArray band = rasterBand(image.copy(0, top, image.width(), rows), top == 0);
            const bool sent = co_await _sendDataToNative(band);
            if (!sent) {
                throw PrintException("Failed to send image chunk at yOffset=" + QString::number(top));
            }
        }
        co_await _sendDataToNative(EscPosCommand::feed(3) + QByteArray(5, '\n') + EscPosCommand::cutFull());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    windowsUsbLog(failure);
    ChannelPrintFailure::rethrow(failure, {}, [](const QString& text) {
        return "Error printing image on Windows USB printer: " + text;
    }, false);
}
