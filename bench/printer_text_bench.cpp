// Text mode for a 50-line bill (layout and ESC/POS bytes; the goal is well under 3 ms), and the
// virtual printer decoding a 200 KB job (text and ESC * raster bands).
#include "common/models/num_config.h"
#include "printing/builders/print_text_builder.h"
#include "printing/printer/lan_printer.h"
#include "resources/s.h"
#include "virtual_printer/job_decoder.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

TextReceiptInput printerTextBenchBill() {
    TextReceiptInput bill;
    const QList<TextReceiptColumn> columns = {
        {"Món", "ITEM_NAME"}, {"SL", "ITEM_QUANTITY"}, {"Giá", "ITEM_PRICE"}, {"Tiền", "ITEM_TOTAL_PRICE"}};
    bill.components = {{"nameShop", "", "", Qt::AlignHCenter},
                       {"addressShop", "", "", Qt::AlignHCenter},
                       {"nameOfBill", "Hóa đơn thanh toán", "", Qt::AlignHCenter},
                       {"orderCode", "Số:", ""},
                       {"timeCreatedOrder", "Giờ vào", ""},
                       {"tableName", "", ""},
                       {"viewTitleGeneral2", "", "", Qt::AlignLeft, true, columns},
                       {"viewListItemGeneral2", "", "", Qt::AlignLeft, true, columns},
                       {"divider"},
                       {"totalPrice", "Tổng tiền hàng", ""},
                       {"tax", "Thuế", ""},
                       {"totalPay", "Tổng thanh toán", ""},
                       {"footerBill", "", "", Qt::AlignLeft, true,
                        {{"", "Cảm ơn quý khách, hẹn gặp lại!", true, Qt::AlignHCenter}}}};
    bill.itemComponents = {"topping", "itemNote"};
    bill.texts = {{"shopName", "Zentil Cafe"},     {"shopAddress", "12 Lê Lợi, Quận 1, TP. Hồ Chí Minh"},
                  {"orderCode", "HD000042"},      {"timeCreated", "17/12/2026 11:30"},
                  {"placeName", "Bàn 5 - Tầng 2"}};
    bill.amounts = {{"totalPrice", 1200000}, {"taxPrice", 96000}, {"taxPercent", 8}, {"totalPay", 1296000}};
    for (int i = 0; i < 14; ++i) {
        TextReceiptItem item;
        item.itemName = QStringLiteral("Trà sữa trân châu đường đen số %1").arg(i + 1);
        item.itemQuantity = 1 + i % 3;
        item.itemPrice = 35000;
        item.totalPrice = item.itemQuantity * 35000;
        bill.items.append(item);
    }
    return bill;
}

void BM_TextModeBill(benchmark::State& state) {
    const TextReceiptInput bill = printerTextBenchBill();
    qsizetype lines = 0;
    for (auto _ : state) {
        const QStringList text = PrintTextBuilder::build(bill, 1);
        lines = text.size();
        benchmark::DoNotOptimize(LanPrinter::textJob(text));
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_TextModeBill)->Unit(benchmark::kMicrosecond);

void BM_VirtualPrinterDecode200KB(benchmark::State& state) {
    QImage image(576, 2760, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < image.height(); y += 40) painter.fillRect(20, y, 500, 20, Qt::black);
    painter.end();
    QByteArray job = LanPrinter::textJob(PrintTextBuilder::build(printerTextBenchBill(), 1));
    for (const QByteArray& chunk : LanPrinter::imageJob(image)) job += chunk;
    for (auto _ : state) benchmark::DoNotOptimize(JobDecoder::decode(job));
    state.SetBytesProcessed(state.iterations() * job.size());
    state.counters["job_bytes"] = double(job.size());
}
BENCHMARK(BM_VirtualPrinterDecode200KB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    S::load(AppLocale{"vi", std::nullopt});
    NumConfig config;
    config.thousandsSeparator = ".";
    config.decimalSeparator = ",";
    config.displayCurrencyUnit = 1;
    NumConfig::setCurrent(config);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
