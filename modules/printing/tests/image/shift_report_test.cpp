#include "image_print_fixture.h"
#include "printing/image/print_blocks.h"
#include "printing/image/print_widget_builder.h"
#include "printing/image/shift_template_builder.h"
#include "printing/model/shift_transfer_data.h"
#include "printing_test_support.h"

#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

ShiftTransferData shiftReportBase() {
    ShiftTransferData d;
    d.closeAccountName = QStringLiteral("Lan");
    d.shiftName = QStringLiteral("Ca sáng");
    d.openTime = QStringLiteral("17/12/2026, 07:00");
    d.closeTime = QStringLiteral("17/12/2026, 15:00");
    d.shiftDate = QStringLiteral("17/12/2026");
    d.timePrinted = QStringLiteral("17/12/2026, 15:01");
    d.afterTransferAccountName = QStringLiteral("Minh");
    d.saleServedNum = 12;
    d.saleServedGrandTotal = 600000;
    d.preAmount = 500000;
    d.salesAmount = 600000;
    d.afterAmount = 1100000;
    d.infactAmount = 1150000;
    FundsDto cash;
    cash.name = QStringLiteral("Tiền mặt");
    FundsDto drawer;
    drawer.name = QStringLiteral("Két phụ");
    d.defaultAssets = {cash, drawer};
    return d;
}

QStringList shiftReportTexts(const ShiftTransferData& data) {
    const PrintBlockPtr root = PrintWidgetBuilder::build(data.toPrintData(), nullptr, true, imageTestEnvironment(false));
    root->layout(325, PrintLayoutContext{});
    return PrintBlocks::texts(*root);
}

// Section titles in print order: "<roman>. <title>".
QStringList shiftReportSections(const QStringList& texts) {
    QStringList sections;
    static const QRegularExpression numbered(QStringLiteral("^[IVXLCDM]+\\. "));
    for (const QString& t : texts) {
        if (numbered.match(t).hasMatch()) sections << t;
    }
    return sections;
}

bool shiftReportHasPrefix(const QStringList& texts, const QString& prefix) {
    return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(prefix); });
}

class ShiftReportTest : public ::testing::Test {
protected:
    void SetUp() override { usePrintingTestLocale(); }
};

TEST_F(ShiftReportTest, RomanSectionNumbers) {
    const std::pair<int, const char*> cases[] = {{1, "I"},     {4, "IV"},   {9, "IX"},      {14, "XIV"},
                                                 {40, "XL"},   {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"},
                                                 {4000, "4000"}, {0, "0"},  {-3, "-3"}};
    for (const auto& [number, roman] : cases) {
        EXPECT_EQ(ShiftTemplateBuilder::romanNumber(number), QString::fromLatin1(roman)) << number;
    }
}

TEST_F(ShiftReportTest, AQuietClosedShiftPrintsItsHeadingOverviewDrawerAndSignatures) {
    const QStringList texts = shiftReportTexts(shiftReportBase());
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts[0], QStringLiteral("BIÊN BẢN BÀN GIAO CA"));
    EXPECT_EQ(texts[1].trimmed(), QStringLiteral("Ca sáng 17/12/2026"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Giờ đóng ca")));
    // Only the paid and unpaid rows, each with its count, 0 included; no customers row.
    EXPECT_TRUE(texts.contains(QStringLiteral("Đã thanh toán (12)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Chưa thanh toán (0)")));
    for (const char* absent : {"Đơn hủy", "Khuyến mãi", "Phụ thu", "Khách nợ", "Trả hàng", "Số khách hàng",
                               "Thu khác", "Chi khác"}) {
        EXPECT_FALSE(shiftReportHasPrefix(texts, QString::fromUtf8(absent))) << absent;
    }
    EXPECT_EQ(shiftReportSections(texts),
              (QStringList{QStringLiteral("I. Tổng quan"), QStringLiteral("II. Két tiền (Tiền mặt, Két phụ)")}));
    // Counted above expected: the difference carries a plus sign.
    const int diff = texts.indexOf(QStringLiteral("Chênh lệch"));
    ASSERT_GE(diff, 0);
    EXPECT_TRUE(texts[diff + 1].startsWith(QLatin1Char('+'))) << texts[diff + 1].toStdString();
    EXPECT_EQ(texts.mid(texts.size() - 4),
              (QStringList{QStringLiteral("Người bàn giao"), QStringLiteral("Nhận bàn giao"), QStringLiteral("Lan"),
                           QStringLiteral("Minh")}));
}

TEST_F(ShiftReportTest, AnOpenShiftSaysSoAndHasNoCloseTime) {
    for (const std::optional<QString>& close : {std::optional<QString>(), std::optional<QString>(QStringLiteral("  "))}) {
        ShiftTransferData d = shiftReportBase();
        d.closeTime = close;
        const QStringList texts = shiftReportTexts(d);
        EXPECT_TRUE(texts[1].endsWith(QStringLiteral("(chưa đóng)"))) << texts[1].toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("Giờ đóng ca")));
    }
}

TEST_F(ShiftReportTest, FundsSkipSafeBoxesAndSectionsNumberOnlyWhatPrints) {
    ShiftTransferData d = shiftReportBase();
    AssetInfoDto safe;
    safe.walletName = QStringLiteral("Két sắt");
    safe.isSafeBox = true;
    AssetInfoDto transfer;
    transfer.walletName = QStringLiteral("Chuyển khoản");
    transfer.partnerType = QStringLiteral("after");
    transfer.partnerDiscountPrice = 0;
    transfer.saleAmount = 250000;
    transfer.numberOrder = 3;
    AssetInfoDto unnamed;
    unnamed.walletId = -2;
    d.listAssets = {safe, transfer, unnamed};
    d.shiftCompareProductFlag = 1;
    d.productAmount = 40;
    d.actualOrderProductCount = Json("38");
    d.shiftShowInventoryFlag = 1;  // but no stock lines: no section, no number
    ShiftOrderProductDto latte;
    latte.productName = QStringLiteral("Latte");
    latte.sumNum = 4;
    latte.sumPrice = 180000;
    ShiftOrderProductDto unknown;
    unknown.sumNum = 1;
    d.listProduct = {latte, unknown};

    const QStringList texts = shiftReportTexts(d);
    EXPECT_EQ(shiftReportSections(texts),
              (QStringList{QStringLiteral("I. Tổng quan"), QStringLiteral("II. Két tiền (Tiền mặt, Két phụ)"),
                           QStringLiteral("III. Chuyển khoản (Sau chiết khấu)"),
                           QStringLiteral("IV. Kiểm đếm hàng bán chạy"), QStringLiteral("V. Theo sản phẩm")}));
    // An unverified fund: its sale amount and "Số đơn hàng" only, never the opening cash.
    const int fund = texts.indexOf(QStringLiteral("III. Chuyển khoản (Sau chiết khấu)"));
    const int nextSection = texts.indexOf(QStringLiteral("IV. Kiểm đếm hàng bán chạy"));
    const QStringList fundTexts = texts.mid(fund + 1, nextSection - fund - 1);
    EXPECT_EQ(fundTexts.size(), 4) << fundTexts.join('|').toStdString();
    EXPECT_EQ(fundTexts.value(0), QStringLiteral("Phát sinh"));
    EXPECT_TRUE(fundTexts.value(1).startsWith(QStringLiteral("250.000")));
    EXPECT_EQ(fundTexts.value(2), QStringLiteral("Số đơn hàng"));
    EXPECT_EQ(fundTexts.value(3), QStringLiteral("3"));
    // Counted 38 of 40 sold.
    const QStringList check = texts.mid(nextSection + 1, 6);
    EXPECT_EQ(check, (QStringList{QStringLiteral("Số lượng bán trong ca"), QStringLiteral("40"),
                                  QStringLiteral("Số lượng thực tế"), QStringLiteral("38"),
                                  QStringLiteral("Chênh lệch"), QStringLiteral("-2")}));
    EXPECT_TRUE(texts.contains(QStringLiteral("1. Latte")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2. ?")));
}

TEST_F(ShiftReportTest, AVerifiedFundAndTheStockCheckCompareWithTheRightBase) {
    ShiftTransferData d = shiftReportBase();
    AssetInfoDto cash;
    cash.walletName = QStringLiteral("Tiền mặt");
    cash.isVerify = true;
    cash.beginingBalance = 100000;
    cash.saleAmount = 50000;
    cash.numberOrder = 2;
    cash.beginingNumberOfOrder = 1;
    d.listAssets = {cash};  // counted end missing: its differences print empty
    ShiftInventoryDto milk;
    milk.productName = QStringLiteral("Sữa");
    milk.prestock = 10;
    milk.endstock = 6;
    milk.actualStock = 5;
    d.inventoryDetails = {milk};
    d.shiftShowInventoryFlag = 1;
    d.inventoryMethod = 1;

    const QStringList texts = shiftReportTexts(d);
    const int end = texts.indexOf(QStringLiteral("Tiền cuối ca"), texts.indexOf(QStringLiteral("III. Tiền mặt")));
    ASSERT_GT(end, 0);
    EXPECT_TRUE(texts[end + 1].startsWith(QStringLiteral("150.000")));
    EXPECT_EQ(texts[end + 2], QStringLiteral("Tiền cuối ca thực tế"));
    EXPECT_EQ(texts[end + 3], QString());
    EXPECT_EQ(texts[end + 5], QString()) << "no counted end, no difference";
    EXPECT_TRUE(texts.contains(QStringLiteral("Đơn cuối ca")));
    const int stock = texts.indexOf(QStringLiteral("IV. Kiểm đếm nguyên liệu tồn kho"));
    ASSERT_GT(stock, 0);
    EXPECT_EQ(texts.mid(stock + 1, 8),
              (QStringList{QStringLiteral("Tên sản phẩm"), QStringLiteral("Cuối ca"), QStringLiteral("Kiểm đếm"),
                           QStringLiteral("Lệch"), QStringLiteral("Sữa"), QStringLiteral("6"), QStringLiteral("5"),
                           QStringLiteral("-1")}));
}

}  // namespace
