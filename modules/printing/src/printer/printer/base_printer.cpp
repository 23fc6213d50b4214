#include "printing/printer/base_printer.h"

#include <QCoro/QCoroTask>
#include <QPainter>

#include "printing/image/print_block.h"
#include "printing/image/print_blocks.h"
#include "printing/image/print_image_renderer.h"

namespace {

constexpr int kTestPageMargin = 16;
constexpr double kTestQrSide = 200;

}  // namespace

QCoro::Task<bool> BasePrinter::openDrawer() {
    co_return false;
}

bool BasePrinter::isSupportOpenDrawer(std::int64_t typePrinter) {
    switch (typePrinter) {
        case 0: case 2: case 4: case 5: case 6: case 8: case 9: case 15: return true;
        default: return false;
    }
}

QImage BasePrinter::testPage(std::int64_t typePaper) {
    const int width = typePaper == 2 ? 384 : typePaper == 3 ? 560 : 576;
    QImage page(width, width, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    PrintBlockPtr qr = PrintBlocks::qr(QStringLiteral("hehehe"), kTestQrSide, PrintBlocks::QrLevel::L);
    const double inner = width - 2.0 * kTestPageMargin;
    qr->layout(inner, PrintLayoutContext{});
    QPainter painter(&page);
    const QSizeF size = qr->size();
    qr->paint(painter, QPointF((width - size.width()) / 2, (width - size.height()) / 2));
    return page;
}

QCoro::Task<void> BasePrinter::printTest() {
    co_await printImage(PrintImageRenderer::png(testPage(config_.typePaper)));
}
