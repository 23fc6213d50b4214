#include "data/entities/catalogue/product.h"
#include "printing/image/barcode_label_builder.h"
#include "printing/image/print_blocks.h"
#include "printing/model/print_data.h"
#include "printing/image/print_fonts.h"
#include "printing/image/print_text_views.h"

#include <gtest/gtest.h>

namespace {

using namespace PrintTextViews;

TEST(PrintTextViewsTest, PrintersGetHeavierWeightsThanPreviews) {
    struct Case {
        PFontWeight weight;
        int preview, label, item;
    };
    const Case cases[] = {{PFontWeight::normal, 400, 500, 600},
                          {PFontWeight::w400, 400, 500, 600},
                          {PFontWeight::w300, 300, 400, 500},
                          {PFontWeight::w500, 500, 600, 700},
                          {PFontWeight::bold, 700, 800, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preview);
        EXPECT_EQ(weightFor(c.weight, false), c.preview);
        EXPECT_EQ(itemWeightFor(c.weight, false), c.preview);
        EXPECT_EQ(weightFor(c.weight, true), c.label);
        EXPECT_EQ(itemWeightFor(c.weight, true), c.item);
    }
    EXPECT_EQ(bolderFontWeight(900), 900);
    EXPECT_EQ(itemBolderFontWeight(800), 900);
    EXPECT_EQ(itemBolderFontWeight(450), 700);  // not a weight step: the item rule's fallback
    // The faces that exist: 600 and 800 snap the same way on every machine.
    EXPECT_EQ(PrintFonts::snappedWeight(600), 700);
    EXPECT_EQ(PrintFonts::snappedWeight(800), 900);
    EXPECT_EQ(PrintFonts::snappedWeight(500), 500);
}

TEST(PrintTextViewsTest, TitlesLoseTheirLeadingPlusAndOneTrailingColon) {
    const std::pair<QString, QString> cases[] = {
        {"+ Total:", "Total"},
        {"  ", ""},
        {"", ""},
        {"Tổng :", "Tổng "},
        {"Note::", "Note:"},
        {"+", ""}};
    for (const auto& [title, fixed] : cases) {
        SCOPED_TRACE(title.toStdString());
        ComponentConfig config;
        config.title = title;
        EXPECT_EQ(titleFix(config), fixed);
    }
}

TEST(PrintTextViewsTest, AutomaticColumnsFollowTheMeasuredTexts) {
    // Row 310 wide: 300 of room once the gap of 10 is taken.
    const DualTextColumns narrowValue = dualTextColumns(200, 105, 310);
    EXPECT_EQ(narrowValue.valueFixed, 115);
    EXPECT_EQ(narrowValue.titleTenths, -1);

    const DualTextColumns wideBoth = dualTextColumns(180, 120, 310);
    EXPECT_EQ(wideBoth.titleTenths, 6);

    const DualTextColumns clamped = dualTextColumns(295, 106, 310);
    EXPECT_EQ(clamped.titleTenths, 7);
    EXPECT_EQ(dualTextColumns(290, 300, 0).titleTenths, 5);
    EXPECT_EQ(dualTextColumns(0, 0, 0).titleTenths, 5);
    EXPECT_EQ(dualTextColumns(10, 300, 10).titleTenths, 2);

    const DualTextColumns shortTitle = dualTextColumns(60, 200, 310);
    EXPECT_EQ(shortTitle.titleFixed, 70);
    EXPECT_EQ(shortTitle.valueFixed, -1);
}

TEST(PrintTextViewsTest, BlankValuesAndTextsPrintNothingButAnEmptyFooterLineKeepsItsHeight) {
    ComponentConfig config = plainConfig();
    const PrintLayoutContext context;
    EXPECT_EQ(dualText("Tổng", QString("  "), config, true)->layout(300, context).height(), 0);
    EXPECT_EQ(dualText("Tổng", std::nullopt, config, true)->layout(300, context).height(), 0);
    EXPECT_EQ(singleText(QString(" "), config, true)->layout(300, context).height(), 0);

    ExtendContent hidden;
    hidden.value = "Cảm ơn";
    hidden.enabled = false;
    ExtendContent blank;
    const PrintBlockPtr lines = multiLineText({hidden, blank}, false);
    const double height = lines->layout(300, context).height();
    EXPECT_EQ(PrintBlocks::texts(*lines), (QStringList{"Cảm ơn", ""}));
    EXPECT_GT(height, 1.5 * PrintBlocks::text("Cảm ơn")->layout(300, context).height());
}

TEST(PrintTextViewsTest, LongTextsWrapAndACappedTextEndsWithAnEllipsis) {
    const PrintLayoutContext context;
    const QString name = "Trà sữa trân châu đường đen size lớn ít đá nhiều sữa thêm kem cheese";
    const double oneLine = PrintBlocks::text("Trà")->layout(300, context).height();
    EXPECT_GT(PrintBlocks::text(name)->layout(120, context).height(), 2.5 * oneLine);

    PrintTextStyle capped;
    capped.maxLines = 2;
    capped.ellipsis = true;
    EXPECT_NEAR(PrintBlocks::text(name, capped)->layout(120, context).height(), 2 * oneLine, 0.5);

    PrintTextStyle scaled;
    const double plain = PrintBlocks::text("Trà", scaled)->layout(300, context).height();
    const double larger = PrintBlocks::text("Trà", scaled)->layout(300, PrintLayoutContext{1.125}).height();
    EXPECT_GT(larger, plain);
}

TEST(PrintBlocksTest, RowsShareTheirWidthByFlexAfterFixedAndNaturalCells) {
    using namespace PrintBlocks;
    const PrintLayoutContext context;
    const PrintBlockPtr fixedCell = spacer(5);
    const PrintBlockPtr one = column({});
    const PrintBlockPtr two = column({});
    const PrintBlockPtr line =
        row({RowCell::fixed(fixedCell, 40), RowCell::flexible(one, 1), RowCell::flexible(two, 2)}, RowStyle{10});
    EXPECT_EQ(line->layout(300, context).width(), 300);
    // 300 less two gaps and the fixed 40 leaves 240, split 1 : 2.
    EXPECT_EQ(one->size().width(), 80);
    EXPECT_EQ(two->size().width(), 160);

    // A width too small for the fixed cells leaves the flexible ones nothing, never less.
    line->layout(30, context);
    EXPECT_EQ(one->size().width(), 0);
}

}  // namespace

namespace {

TEST(BarcodeLabelDataTest, EachProductWithABarcodeGetsItsCopiesInOrder) {
    Product tea = Product::create();
    tea.productId = 7;
    tea.productName = "Trà";
    tea.unitName = "hộp";
    tea.productBarcode = " 893 ";
    tea.productPrice = 45000;
    Product blank = tea;
    blank.productId = 8;
    blank.productBarcode = "   ";
    Product cake = tea;
    cake.productId = 9;
    cake.productBarcode = "8931";

    const auto data = createProductBarcodePrintData({tea, blank, cake}, 3);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->typePrint, TypePrint::productBarcode);
    QStringList ids;
    for (const ItemData& item : data->items) ids << item.itemLocalId;
    EXPECT_EQ(ids, (QStringList{"7_barcode_1", "7_barcode_2", "7_barcode_3", "9_barcode_1", "9_barcode_2",
                                "9_barcode_3"}));
    EXPECT_EQ(data->items[0].itemName, "Trà (hộp)");
    EXPECT_EQ(data->items[0].productBarcode, " 893 ");
    EXPECT_EQ(data->items[1].currentSticker, 2);
    EXPECT_EQ(data->items[1].totalSticker, 3);

    EXPECT_FALSE(createProductBarcodePrintData({tea}, 0).has_value());
    EXPECT_FALSE(createProductBarcodePrintData({blank}, 2).has_value());
}

}  // namespace
