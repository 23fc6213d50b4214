#include "printing/image/print_image_renderer.h"

#include "data/entities/printer/printer_config.h"
#include "printing/command/tspl_command.h"
#include "printing/image/print_widget_builder.h"
#include "printing/model/print_data.h"
#include "printing/printer/lan_printer.h"

#include <QBuffer>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <cmath>

namespace {

PrintImageJob rendererFinish(QImage image) {
    PrintImageJob job;
    job.png = PrintImageRenderer::png(image);
    job.image = std::move(image);
    return job;
}

}  // namespace

PrintCanvas PrintCanvas::forReceipt(std::int64_t typePaper) {
    PrintCanvas canvas;
    if (typePaper == 1) {
        canvas.headDots = 576;
        canvas.pixelRatio = 1.76;
    } else if (typePaper == 2) {
        canvas.headDots = 384;
        canvas.pixelRatio = 1.2;
        canvas.textScale = 1.125;
    } else {
        canvas.headDots = 512;
        canvas.pixelRatio = 1.6;
    }
    return canvas;
}

double PrintCanvas::contentWidth() const {
    return std::max(0.0, headDots / pixelRatio - 2 * margin);
}

QImage PrintImageRenderer::render(PrintBlock& root, const PrintCanvas& canvas) {
    const PrintLayoutContext context{canvas.textScale};
    const QSizeF size = root.layout(canvas.contentWidth(), context);
    const int height = std::max(1, int(std::ceil((size.height() + 2 * canvas.margin) * canvas.pixelRatio)));
    QImage image(canvas.headDots, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.scale(canvas.pixelRatio, canvas.pixelRatio);
        const double x = canvas.margin + std::max(0.0, (canvas.contentWidth() - size.width()) / 2);
        root.paint(painter, QPointF(x, canvas.margin));
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

QImage PrintImageRenderer::renderLabel(PrintBlock& root, double width) {
    constexpr double kMargin = 8;
    const QSizeF size = root.layout(width, PrintLayoutContext{});
    QImage image(int(std::ceil(size.width() + 2 * kMargin)), int(std::ceil(size.height() + 2 * kMargin)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        root.paint(painter, QPointF(kMargin, kMargin));
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

QImage PrintImageRenderer::threshold(const QImage& image) {
    // The same rule the receipt printer's raster applies, read a scanline at a time.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage mono(argb.size(), QImage::Format_Mono);
    mono.setColor(0, qRgb(255, 255, 255));
    mono.setColor(1, qRgb(0, 0, 0));
    mono.fill(0);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = mono.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            if (LanPrinter::shouldPrintColor(line[x])) out[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return mono;
}

QByteArray PrintImageRenderer::png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QList<QByteArray> PrintImageRenderer::escPosRaster(const QImage& image) { return LanPrinter::imageJob(image); }

QByteArray PrintImageRenderer::tsplBitmap(const QImage& image, int x, int y) {
    return TsplCommand::bitmap(image, x, y);
}

QCoro::Task<PrintImageJob> PrintImageRenderer::renderOnWorker(PrintBlockPtr root, PrintCanvas canvas) {
    // The tree moves to the worker whole and is not touched here until the result is back.
    PrintImageJob job = co_await QtConcurrent::run([root = std::move(root), canvas]() mutable {
        return rendererFinish(render(*root, canvas));
    });
    co_return job;
}

QCoro::Task<PrintImageJob> PrintImageRenderer::receiptJob(const PrintData& data, const PrinterConfig& printer) {
    PrintBlockPtr root = PrintWidgetBuilder::build(data);
    co_return co_await renderOnWorker(std::move(root), PrintCanvas::forReceipt(printer.typePaper));
}
