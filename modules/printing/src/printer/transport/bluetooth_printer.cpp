#include "printing/transport/bluetooth_printer.h"

#include "printing/command/esc_pos_command.h"
#include "printing/encoder/printer_text_encoder.h"
#include "printing/exception/print_exception.h"
#include "printing/transport/bluetooth_client.h"
#include "printing/transport/usb_device_selector.h"
#include "printing/transport/windows_usb_printer.h"
#include "resources/s.h"

#include <QCoro/QCoroTask>

std::optional<QString> BluetoothPrinter::connectedAddress;

QCoro::Task<bool> BluetoothPrinter::connect() {
    const QString address = blueId();
    if (address.isEmpty()) co_return false;
    BluetoothClient& client = BluetoothClient::instance();
    const bool on = co_await client.isOn();
    if (!on) throw PrintException(S::current().bluetoothAdapterOff());
    const bool linked = co_await client.isConnected();
    if (linked && connectedAddress && *connectedAddress != address) {
        co_await client.disconnect();
        connectedAddress.reset();
    }
    if (linked && connectedAddress == address) co_return true;
    const bool opened = co_await client.connect(address);
    if (opened) connectedAddress = address;
    co_return opened;
}

QCoro::Task<void> BluetoothPrinter::ensureConnected() {
    const QString address = blueId();
    if (address.isEmpty()) throw PrintException(S::current().printerDeviceNotSet());
    if (connectedAddress == address) {
        const bool linked = co_await BluetoothClient::instance().isConnected();
        if (linked) co_return;
    }
    const bool opened = co_await connect();
    if (!opened) throw PrintException(S::current().cannotConnectToPrinter());
}

QCoro::Task<void> BluetoothPrinter::disconnect() {
    co_await BluetoothClient::instance().disconnect();
    connectedAddress.reset();
}

QByteArray BluetoothPrinter::textJob(const QStringList& lines) {
    QByteArray job = EscPosCommand::initilize();
    for (const QString& line : lines) {
        const QString plain = PrinterTextEncoder::plainMarks(line);
        for (const QChar c : plain) {
            if (c.unicode() > 0xFF) throw std::runtime_error("Character outside Latin-1: " + QString(c).toStdString());
        }
        job += QByteArray("\x1b\x24\x00\x00\x1c\x2e", 6);
        job += PrinterTextEncoder::latin1(plain);
        job += '\n';
    }
    return job + EscPosCommand::feed(2) + QByteArray(5, '\n') + EscPosCommand::cutFull();
}

QByteArray BluetoothPrinter::imageJob(const QImage& image) {
    // Widened over white like every raster here: padding with transparent black would print a
    // black column down the right edge of every receipt whose width is not a multiple of 8.
    return EscPosCommand::initilize() +
           WindowsUsbPrinter::rasterBand(WindowsUsbPrinter::padToByteWidth(image), true) +
           EscPosCommand::feed(3) + QByteArray(5, '\n') + EscPosCommand::cutFull();
}

QCoro::Task<void> BluetoothPrinter::runJob(std::function<QByteArray()> makeJob) {
    co_await ensureConnected();
    std::exception_ptr failure;
    try {
        const QByteArray job = makeJob();
        const bool written = co_await BluetoothClient::instance().write(job);
        if (!written) {
            throw PrintException(S::current().cannotSendDataToPrinter());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    co_await disconnect();
    ChannelPrintFailure::rethrow(failure, {}, [](const QString& text) { return S::current().printError(text); },
                                 false);
}

QCoro::Task<void> BluetoothPrinter::printText(QStringList lines) {
    // Named, not a temporary of the co_await expression: this compiler destroys such a
    // temporary twice.
    std::function<QByteArray()> job = [lines] { return textJob(lines); };
    co_await runJob(job);
}

QCoro::Task<void> BluetoothPrinter::printImage(QByteArray encodedImage) {
    std::function<QByteArray()> job = [encodedImage] {
        const QImage image = QImage::fromData(encodedImage);
        if (image.isNull()) throw PrintException(S::current().invalidData());
        return imageJob(image);
    };
    co_await runJob(job);
}
