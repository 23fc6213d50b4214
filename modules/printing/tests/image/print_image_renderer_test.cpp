#include "data/entities/printer/printer_config.h"
#include "image_print_fixture.h"
#include "printing/image/barcode_label_builder.h"
#include "printing/image/label_widget_builder.h"
#include "printing/image/print_blocks.h"
#include "printing/image/print_image_renderer.h"
#include "printing/printer/advanced_config.h"
#include "printing/printer/base_printer.h"
#include "printing/printer/lan_printer.h"
#include "printing/printer/xprinter_lan.h"
#include "printing_test_support.h"
#include "sync_wait.h"

#include <QDir>
#include <QFileInfo>

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

#include <gtest/gtest.h>

namespace {

// What a reader makes of the codes on a picture.
QString rendererDecoded(const QImage& image, ZXing::BarcodeFormat format) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdString(ZXing::TextUtfEncoding::ToUtf8(result.text())) : QString();
}

class PrintImageRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        usePrintingTestLocale();
        TemplateManager::setStoredTemplateSource(StoredTemplateSource{
            [](std::int64_t) { return QList<PrintTemplateConfig>(); },
            [](std::int64_t) { return std::optional<PrintTemplateConfig>(); }});
        address_ = freeLoopbackAddress(&virtualPrinter_);
    }

    PrinterConfig printer(std::int64_t typePrinter, std::int64_t typePaper, const QString& advanced = {}) const {
        PrinterConfig c;
        c.typePrinter = typePrinter;
        c.typePaper = typePaper;
        c.ipAddress = address_.toString();
        if (!advanced.isEmpty()) c.advancedSettings = advanced;
        return c;
    }

    template <typename Job>
    PrintedJob printJob(BasePrinter& target, Job job) {
        const qsizetype before = virtualPrinter_.jobs().size();
        EXPECT_EQ(runTask(target.connect())->value, true);
        const auto done = runTask(job());
        EXPECT_EQ(printFailure(done), QString());
        runTask(target.disconnect());
        EXPECT_TRUE(pumpUntil([&] { return virtualPrinter_.jobs().size() > before; }));
        return virtualPrinter_.jobs().value(before);
    }

    VirtualPrinter virtualPrinter_;
    QHostAddress address_;
};

TEST_F(PrintImageRendererTest, ABillPrintsExactlyAsCapturedAtTheHeadWidthOfEachPaper) {
    const PrintData bill = imagePrintBill(TypePrint::payment, 50);
    struct Case {
        std::int64_t paper;
        int head;
    };
    for (const Case c : {Case{1, 576}, Case{2, 384}}) {
        SCOPED_TRACE(c.paper);
        virtualPrinter_.setHeadDots(c.head);
        const PrinterConfig config = printer(0, c.paper);
        const auto rendered = runTask(PrintImageRenderer::receiptJob(bill, config));
        ASSERT_TRUE(rendered->value.has_value());
        const PrintImageJob& job = *rendered->value;
        ASSERT_EQ(job.image.width(), c.head);
        EXPECT_GT(job.image.height(), 50 * 20);  // every line is there, at more than a dot a unit

        LanPrinter lan(config);
        const PrintedJob printed = printJob(lan, [&] { return lan.printImage(job.png); });
        EXPECT_TRUE(printed.eventsOf("clipped").empty());
        ASSERT_EQ(printed.rasters.size(), 1);
        const QImage& raster = printed.rasters[0].image;
        const QImage expected = PrintImageRenderer::threshold(job.image);
        ASSERT_EQ(raster.width(), expected.width());
        ASSERT_GE(raster.height(), expected.height());
        int differences = 0;
        for (int y = 0; y < raster.height(); ++y) {
            for (int x = 0; x < raster.width(); ++x) {
                const bool dot = y < expected.height() && expected.pixelIndex(x, y) == 1;
                differences += (raster.pixelIndex(x, y) == 1) != dot;
            }
        }
        EXPECT_EQ(differences, 0);
    }
}

TEST_F(PrintImageRendererTest, ALabelArrivesAsATsplBitmapOfTheSticker) {
    PrintData sticker = imagePrintBill(TypePrint::kitchen, 1);
    sticker.items[0].currentSticker = 2;
    sticker.items[0].totalSticker = 3;
    const PrinterConfig config = printer(11, 1);
    LabelImageEnvironment env;
    env.appVersion = "1.2.3";
    const PrintBlockPtr label = LabelWidgetBuilder::build(sticker, config, env);
    const QImage image = PrintImageRenderer::renderLabel(*label, LabelWidgetBuilder::labelWidth(1));
    EXPECT_EQ(image.width(), 384 + 16);
    EXPECT_TRUE(PrintBlocks::texts(*label).contains("2/3"));

    XPrinterLan xprinter(config);
    const PrintedJob printed = printJob(xprinter, [&] { return xprinter.printImage(PrintImageRenderer::png(image)); });
    EXPECT_EQ(printed.protocol, "tspl");
    ASSERT_EQ(printed.rasters.size(), 1);
    EXPECT_EQ(printed.rasters[0].command, "BITMAP");
    const QImage& bitmap = printed.rasters[0].image;
    ASSERT_EQ(bitmap.height(), image.height());
    int differences = 0;
    int dots = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* grey = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const bool dot = bitmap.pixelIndex(x, y) == 0;
            dots += dot;
            differences += dot != (grey[x] <= 220);
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(dots, 1000);  // the border and the texts, not a blank label
}

TEST_F(PrintImageRendererTest, PrintedCodesReadBack) {
    // The dispenser sticker's QR: order, product, unit and one code per whole topping unit.
    PrintData sticker = imagePrintBill(TypePrint::kitchen, 0);
    sticker.orderCode = "15";
    ItemData tea("Trà sữa");
    tea.productId = 7;
    tea.unitId = 3;
    ToppingData tc;
    tc.code = "TC";
    tc.quantity = 2;
    tc.name = "Trân châu";
    ToppingData kc = tc;
    kc.code = "KC";
    kc.quantity = 1;
    kc.name = "Kem cheese";
    tea.toppingData = {tc, kc};
    sticker.items = {tea};
    LabelImageEnvironment env;
    env.productCode = [](std::int64_t id) { return id == 7 ? std::optional<QString>("TS01") : std::nullopt; };
    env.unitCode = [](std::int64_t id) { return id == 3 ? std::optional<QString>("L") : std::nullopt; };
    const PrinterConfig dispenser = printer(11, 5, R"({"useTemplateForDispenser": true})");
    const PrintBlockPtr label = LabelWidgetBuilder::build(sticker, dispenser, env);
    EXPECT_EQ(rendererDecoded(PrintImageRenderer::renderLabel(*label, LabelWidgetBuilder::labelWidth(5)),
                              ZXing::BarcodeFormat::QRCode),
              "15|TS01|L,TC,TC,KC|");

    // The receipt's order QR, printed at 57 mm.
    PrintData bill = imagePrintBill(TypePrint::payment, 2);
    const ConfigMap qr = imageOnlyComponents(TypePrint::payment,
                                             {{ComponentId::footerQRBill, {.value = QString("{{ORDER_SYSTEM_ID}}")}}});
    const PrintBlockPtr receipt = PrintWidgetBuilder::build(bill, &qr, true, imageTestEnvironment());
    EXPECT_EQ(rendererDecoded(PrintImageRenderer::render(*receipt, PrintCanvas::forReceipt(2)),
                              ZXing::BarcodeFormat::QRCode),
              "zentil-L-77");

    // A price label's Code 128, on the two-across roll.
    ItemData product("Bánh quy (hộp)");
    product.productBarcode = "8934567001234";
    product.itemPrice = 45000;
    const PrintBlockPtr barcode = BarcodeLabelBuilder::build(product, printer(11, 4));
    const QImage twoAcross = PrintImageRenderer::renderLabel(*barcode, 585);
    EXPECT_EQ(twoAcross.width(), 585 + 16);
    EXPECT_EQ(rendererDecoded(twoAcross.copy(0, 0, twoAcross.width() / 2, twoAcross.height()),
                              ZXing::BarcodeFormat::Code128),
              "8934567001234");
}

// Golden pictures, compared after the printer's threshold with a margin for the few edge pixels
// that a different font rasteriser turns the other way. ZENTIL_UPDATE_GOLDENS=1 rewrites them.
TEST_F(PrintImageRendererTest, GoldenPrintoutsMatchAfterTheThreshold) {
    PrintData twoLine = imagePrintBill(TypePrint::payment, 4);
    twoLine.items[1].hasCanceled = true;
    PrintData kitchen = imagePrintBill(TypePrint::kitchen, 4);
    PrintData advanced = imagePrintBill(TypePrint::payment, 2);
    struct Golden {
        const char* name;
        PrintData data;
        ConfigMap configs;
    };
    const Golden goldens[] = {
        {"two_line", twoLine,
         imageOnlyComponents(TypePrint::payment, {{ComponentId::nameShop, {.align = PAlignment::center, .fontSize = 22.0}},
                                                  {ComponentId::viewTitleGeneral, {}},
                                                  {ComponentId::viewListItemGeneral, {}},
                                                  {ComponentId::topping, {}},
                                                  {ComponentId::totalPay, {.title = QString("Tổng cộng")}}})},
        {"one_line", twoLine,
         imageOnlyComponents(TypePrint::payment, {{ComponentId::viewTitleGeneral2, {}},
                                                  {ComponentId::viewListItemGeneral2, {}},
                                                  {ComponentId::changeMoney, {.title = QString("Tiền thừa")}}})},
        {"kitchen_table", kitchen, imageOnlyComponents(TypePrint::kitchen, {{ComponentId::kitchenItemTable, {}}})},
        {"advanced_invoice", advanced,
         imageOnlyComponents(TypePrint::payment, {{ComponentId::infoOrderAdvanced, {}}})},
    };
    const QDir dir(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/golden");
    const bool update = qEnvironmentVariableIntValue("ZENTIL_UPDATE_GOLDENS") == 1;
    for (const Golden& g : goldens) {
        SCOPED_TRACE(g.name);
        const PrintBlockPtr root = PrintWidgetBuilder::build(g.data, &g.configs, true, imageTestEnvironment());
        const QImage mono = PrintImageRenderer::threshold(PrintImageRenderer::render(*root, PrintCanvas::forReceipt(1)));
        const QString path = dir.filePath(QString::fromUtf8(g.name) + ".png");
        if (update) {
            QDir().mkpath(dir.path());
            ASSERT_TRUE(mono.save(path));
            continue;
        }
        QImage golden(path);
        ASSERT_FALSE(golden.isNull()) << path.toStdString();
        golden = golden.convertToFormat(QImage::Format_Mono);
        ASSERT_EQ(mono.width(), golden.width());
        // Line heights differ by a fraction of a dot between rasterisers: a few rows either way.
        ASSERT_NEAR(mono.height(), golden.height(), 0.03 * golden.height());
        const int rows = std::min(mono.height(), golden.height());
        qint64 differing = 0;
        qint64 inked = 0;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < mono.width(); ++x) {
                const bool a = mono.pixel(x, y) == qRgb(0, 0, 0);
                const bool b = golden.pixel(x, y) == qRgb(0, 0, 0);
                differing += a != b;
                inked += b;
            }
        }
        EXPECT_GT(inked, 0);
        EXPECT_LE(differing, inked / 4) << differing << " of " << inked;
    }
}

}  // namespace

namespace {

// Keeps what the queue would send; a refusal stands for a printer that did not take the job.
class TestPagePrinter : public BasePrinter {
public:
    using BasePrinter::BasePrinter;
    QCoro::Task<bool> connect() override { co_return true; }
    QCoro::Task<void> disconnect() override { co_return; }
    QCoro::Task<void> printText(QStringList) override { co_return; }
    QCoro::Task<void> printImage(QByteArray encoded) override {
        if (refuse) throw std::runtime_error("offline");
        received = encoded;
        co_return;
    }
    QByteArray received;
    bool refuse = false;
};

}  // namespace

TEST(PrinterTestPage, IsASquareAsWideAsTheHeadWithAReadableCodeAndFailsAsThePrinterFails) {
    struct Row {
        std::int64_t typePaper;
        int width;
    };
    for (const Row& row : {Row{1, 576}, Row{2, 384}, Row{3, 560}, Row{9, 576}}) {
        PrinterConfig config;
        config.typePaper = row.typePaper;
        TestPagePrinter printer(config);
        syncWait(printer.printTest());
        const QImage page = QImage::fromData(printer.received);
        ASSERT_FALSE(page.isNull()) << row.typePaper;
        EXPECT_EQ(page.size(), QSize(row.width, row.width)) << row.typePaper;
        EXPECT_EQ(rendererDecoded(page, ZXing::BarcodeFormat::QRCode), QStringLiteral("hehehe"));
    }
    TestPagePrinter offline{PrinterConfig{}};
    offline.refuse = true;
    EXPECT_THROW(syncWait(offline.printTest()), std::runtime_error);
}
