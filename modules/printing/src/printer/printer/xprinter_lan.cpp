#include "printing/printer/xprinter_lan.h"

#include "printing/command/tspl_command.h"
#include "printing/encoder/printer_text_encoder.h"
#include "printing/exception/print_exception.h"
#include "printing/printer/advanced_config.h"
#include "resources/s.h"

#include <QCoro/QCoroTask>
#include <QDebug>

namespace {
struct XPrinterLabelSize {
    double width;
    double height;
};
XPrinterLabelSize xprinterLabelSize(std::int64_t typePaper) {
    switch (typePaper) {
        case 2: return {39.0, 30.0};
        case 3: return {25.0, 15.0};
        case 4: return {70.0, 22.5};
        case 5: return {49.0, 40.0};
        default: return {49.0, 30.0};
    }
}
}  // namespace

XPrinterLan::XPrinterLan(PrinterConfig config)
    : BasePrinter(std::move(config)),
      SocketMixin(BasePrinter::config(), TsplCommand::statusRequest()) {}

QCoro::Task<bool> XPrinterLan::connect() {
    const bool opened = co_await socketConnect();
    co_return opened;
}

QCoro::Task<void> XPrinterLan::disconnect() {
    co_await socketDisconnect();
}

QByteArray XPrinterLan::frame(const PrinterConfig& config, int speed, int gap) {
    const AdvancedConfig advanced = AdvancedConfig::fromJson(config.advancedSettings);
    const XPrinterLabelSize size = xprinterLabelSize(config.typePaper);
    return TsplCommand::clear() + TsplCommand::speed(speed) +
           TsplCommand::direction(advanced.rotateImage ? 0 : 1) +
           TsplCommand::size(size.width, size.height) + TsplCommand::gap(gap) +
           TsplCommand::clear();
}

QByteArray XPrinterLan::labelTextJob(const PrinterConfig& config, const QStringList& lines,
                                     int speed) {
    QByteArray job = frame(config, speed, 0);
    for (const QString& line : lines) job += PrinterTextEncoder::tsplCommandLines(line);
    return job + TsplCommand::print();
}

QByteArray XPrinterLan::labelImageJob(const PrinterConfig& config, const QImage& image, int x,
                                      int y) {
    return frame(config, 2, 2) + TsplCommand::bitmap(image, x, y) + TsplCommand::print();
}

QByteArray XPrinterLan::textJob(const QStringList& lines) const {
    return labelTextJob(config(), lines, textSpeed());
}

QByteArray XPrinterLan::imageJob(const QImage& image) const {
    const AdvancedConfig advanced = AdvancedConfig::fromJson(config().advancedSettings);
    return labelImageJob(config(), image, int(advanced.printX), int(advanced.printY));
}

QCoro::Task<void> XPrinterLan::send(QByteArray job) {
    co_await sendData(job);
    if (AdvancedConfig::fromJson(config().advancedSettings).disconnectEachPrint) {
        co_await socketDisconnect();
    }
}

QCoro::Task<void> XPrinterLan::runJob(std::function<QByteArray()> makeJob) {
    try {
        co_await ensureConnected(skipsStatusCheck());
        const QByteArray job = makeJob();
        co_await send(job);
    } catch (const PrintException& e) {
        qWarning().noquote() << "Label print failed:" << e.message();
        throw;
    } catch (const std::exception& e) {
        qWarning().noquote() << "Label print failed:" << e.what();
        throw PrintException(S::current().printError(e));
    }
}

QCoro::Task<void> XPrinterLan::printText(QStringList lines) {
    const std::function<QByteArray()> job = [this, lines] { return textJob(lines); };
    co_await runJob(job);
}

QCoro::Task<void> XPrinterLan::printImage(QByteArray encodedImage) {
    const std::function<QByteArray()> job = [this, encodedImage] {
        const QImage image = QImage::fromData(encodedImage);
        if (image.isNull()) throw PrintException(S::current().invalidData());
        return imageJob(image);
    };
    co_await runJob(job);
}
