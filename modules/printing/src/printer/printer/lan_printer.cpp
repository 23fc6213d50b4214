#include "printing/printer/lan_printer.h"

#include "common/clock.h"
#include "printing/command/esc_pos_command.h"
#include "printing/encoder/printer_text_encoder.h"
#include "printing/exception/print_exception.h"
#include "printing/printer/advanced_config.h"
#include "resources/s.h"

#include <QCoro/QCoroTask>
#include <QDebug>

LanPrinter::LanPrinter(PrinterConfig config)
    : BasePrinter(std::move(config)),
      SocketMixin(BasePrinter::config(), EscPosCommand::statusRequest()) {}

QCoro::Task<bool> LanPrinter::connect() {
    const std::int64_t wait = AdvancedConfig::fromJson(config().advancedSettings).waitConnect;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const bool opened = co_await socketConnect();
        if (opened) co_return true;
        if (attempt < 3 && wait > 0) {
            co_await Clock::instance().sleep(std::chrono::seconds(wait));
        }
    }
    co_return false;
}

QCoro::Task<void> LanPrinter::disconnect() {
    co_await socketDisconnect();
}

QByteArray LanPrinter::textJob(const QStringList& lines) {
    QByteArray job = EscPosCommand::initilize();
    for (const QString& line : lines) job += PrinterTextEncoder::escPosLine(line);
    job += EscPosCommand::feed(3);
    job += QByteArray(5, '\n');
    job += EscPosCommand::cutFull();
    return job;
}

QCoro::Task<void> LanPrinter::printText(QStringList lines) {
    co_await ensureConnected();
    try {
        const QByteArray job = textJob(lines);
        const bool sent = co_await sendData(job);
        if (!sent) throw PrintException(S::current().cannotSendDataToPrinter());
    } catch (const PrintException& e) {
        qWarning().noquote() << "Text print failed:" << e.message();
        throw;
    } catch (const std::exception& e) {
        qWarning().noquote() << "Text print failed:" << e.what();
        throw PrintException(S::current().printError(e));
    }
}

bool LanPrinter::shouldPrintColor(QRgb pixel) {
    if (qAlpha(pixel) == 0) return false;
    const int level = int(qRed(pixel) * 0.299 + qGreen(pixel) * 0.587 + qBlue(pixel) * 0.114);
    return level < 220;
}

QList<QByteArray> LanPrinter::imageJob(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    QList<QByteArray> chunks;
    chunks.append(EscPosCommand::initilize() + EscPosCommand::setLineSpacing());
    for (int top = 0; top < h; top += 24) {
        QByteArray band("\x1b\x2a\x21", 3);
        band.append(char(w % 256)).append(char((w / 256) % 256));
        const qsizetype start = band.size();
        band.resize(start + qsizetype(w) * 3, '\0');
        for (int row = top; row < std::min(top + 24, h); ++row) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
            const int k = (row - top) / 8;
            const char bit = char(0x80 >> ((row - top) % 8));
            for (int x = 0; x < w; ++x) {
                if (shouldPrintColor(line[x])) band[start + x * 3 + k] |= bit;
            }
        }
        band += EscPosCommand::feed(1);
        chunks.append(band);
    }
    chunks.append(EscPosCommand::resetLineSpacing() + EscPosCommand::feed(5) +
                  EscPosCommand::cutPartial());
    return chunks;
}

QCoro::Task<void> LanPrinter::printImage(QByteArray encodedImage) {
    co_await ensureConnected();
    try {
        const QImage image = QImage::fromData(encodedImage);
        if (image.isNull()) throw PrintException(S::current().invalidData());
        const QList<QByteArray> chunks = imageJob(image);
        for (const QByteArray& chunk : chunks) co_await sendData(chunk);
    } catch (const PrintException& e) {
        qWarning().noquote() << "Image print failed:" << e.message();
        throw;
    } catch (const std::exception& e) {
        qWarning().noquote() << "Image print failed:" << e.what();
        throw PrintException(S::current().cannotSendDataToPrinter());
    }
}

QCoro::Task<bool> LanPrinter::openDrawer() {
    if (!isSupportOpenDrawer(config().typePrinter)) co_return false;
    co_await ensureConnected();
    try {
        const bool sent = co_await sendData(EscPosCommand::openDrawer());
        co_return sent;
    } catch (const std::exception& e) {
        qWarning().noquote() << "Drawer pulse failed:" << e.what();
        co_return false;
    }
}
