#include "data/entities/printer/printer_config.h"
#include "image_print_fixture.h"
#include "printing/image/print_blocks.h"
#include "printing/image/print_image_renderer.h"
#include "printing/image/print_widget_builder.h"
#include "printing/model/receipt_payment_data.h"
#include "printing/printer/lan_printer.h"
#include "printing_test_support.h"
#include "sync_wait.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

ReceiptPaymentData voucherData(TypePrint type, std::optional<QString> asset, bool copy) {
    ReceiptPaymentData::Values v;
    v.typePrint = type;
    v.groupName = QStringLiteral("Chi khác");
    v.amount = 150000;
    v.spenderName = QStringLiteral("Lan");
    v.recipientName = QStringLiteral("Minh");
    v.assetName = std::move(asset);
    v.isCopy = copy;
    v.timeCreated = QStringLiteral("09:30, 17/12/2026");
    v.shopName = QStringLiteral("Zentil Cafe");
    v.shopAddress = QStringLiteral("  ");
    v.shopPhone = QStringLiteral("0900000000");
    v.orderCode = QStringLiteral("PC000001");
    v.noteBill = QStringLiteral("Mua đá");
    return ReceiptPaymentData(v);
}

QStringList voucherTexts(const PrintData& data) {
    const PrintBlockPtr root = PrintWidgetBuilder::build(data, nullptr, true, imageTestEnvironment(false));
    root->layout(310, PrintLayoutContext{});
    return PrintBlocks::texts(*root);
}

class ReceiptPaymentVoucherTest : public ::testing::Test {
protected:
    void SetUp() override {
        usePrintingTestLocale();
        TemplateManager::setStoredTemplateSource(StoredTemplateSource{
            [](std::int64_t) { return QList<PrintTemplateConfig>(); },
            [](std::int64_t) { return std::optional<PrintTemplateConfig>(); }});
    }
};

TEST_F(ReceiptPaymentVoucherTest, ThePartyWhoPaysLeadsAPaymentVoucherAndTheOneWhoTakesLeadsAReceipt) {
    struct Case {
        const char* name;
        TypePrint type;
        std::optional<QString> asset;
        bool copy;
        QStringList expected;
    };
    const Case cases[] = {
        {"payment with fund, first print", TypePrint::paymentVoucher, QStringLiteral("Tiền mặt"), false,
         {"Zentil Cafe", "0900000000", "Số phiếu: PC000001", "PHIẾU CHI", "09:30, 17/12/2026", "Người chi:", "Lan",
          "Người nhận:", "Minh", "Nhóm:", "Chi khác", "Quỹ tiền:", "Tiền mặt", "Số tiền:", "150.000", "Ghi chú:",
          "Mua đá", "Người chi", "Người nhận", "Lan", "Minh"}},
        {"receipt copy without fund", TypePrint::receiptVoucher, std::nullopt, true,
         {"Zentil Cafe", "0900000000", "Số phiếu: PC000001", "PHIẾU THU", "(Bản sao)", "09:30, 17/12/2026",
          "Người nhận:", "Minh", "Người chi:", "Lan", "Nhóm:", "Chi khác", "Số tiền:", "150.000", "Ghi chú:",
          "Mua đá", "Người nhận", "Người chi", "Minh", "Lan"}},
        {"an empty fund name keeps its row", TypePrint::receiptVoucher, QString(), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList texts = voucherTexts(voucherData(c.type, c.asset, c.copy));
        if (!c.expected.isEmpty()) {
            QStringList amounts = texts;
            // The amount is written with the shop's currency unit, whatever it is.
            for (QString& t : amounts) {
                if (t.startsWith(QStringLiteral("150.000"))) t = QStringLiteral("150.000");
            }
            EXPECT_EQ(amounts, c.expected) << texts.join('|').toStdString();
        } else {
            EXPECT_TRUE(texts.contains(QStringLiteral("Quỹ tiền:")));
        }
    }
}

TEST_F(ReceiptPaymentVoucherTest, AVoucherComesOutOfAnImagePrinter) {
    VirtualPrinter virtualPrinter;
    PrinterConfig config;
    config.typePrinter = 0;
    config.typePaper = 1;
    config.ipAddress = freeLoopbackAddress(&virtualPrinter).toString();
    const ReceiptPaymentData data = voucherData(TypePrint::paymentVoucher, QStringLiteral("Tiền mặt"), false);
    const auto rendered = runTask(PrintImageRenderer::receiptJob(data, config));
    ASSERT_TRUE(rendered->value.has_value());
    EXPECT_GT(rendered->value->image.height(), 300) << "the voucher, not an empty template";

    LanPrinter lan(config);
    EXPECT_EQ(runTask(lan.connect())->value, true);
    runTask(lan.printImage(rendered->value->png));
    runTask(lan.disconnect());
    ASSERT_TRUE(pumpUntil([&] { return !virtualPrinter.jobs().isEmpty(); }));
    const PrintedJob printed = virtualPrinter.jobs().front();
    ASSERT_EQ(printed.rasters.size(), 1);
    EXPECT_EQ(printed.rasters[0].image.width(), 576);
    // Kept for people to look at when a folder is named.
    const QString shots = qEnvironmentVariable("ZENTIL_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        printed.rasters[0].image.save(QDir(shots).filePath(QStringLiteral("payment_voucher_printed.png")));
    }
}

}  // namespace
