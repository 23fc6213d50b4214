// The preview: the printout painted as on paper, shown 325 wide, in a page whose footer stays put.
#include <gtest/gtest.h>

#include <QScrollArea>

#include "common/controls/bars/c_app_bar.h"
#include "printing/widgets/preview_page.h"
#include "resources/s.h"
#include "tests/image/image_print_fixture.h"

namespace {

TEST(PreviewPageTest, APrintoutIsShownAtTheLayoutWidthAsLongAsItPrints) {
    S::load(AppLocale{"vi", std::nullopt});
    const PrintData shortBill = imagePrintBill(TypePrint::payment, 2);
    const PrintData longBill = imagePrintBill(TypePrint::payment, 20);
    PrintPreviewView small(PrintWidgetBuilder::build(shortBill, nullptr, false, imageTestEnvironment()), 1);
    PrintPreviewView large(PrintWidgetBuilder::build(longBill, nullptr, false, imageTestEnvironment()), 2);
    ASSERT_FALSE(small.image().isNull());
    EXPECT_EQ(small.image().width(), 576);  // the 80 mm head
    EXPECT_EQ(large.image().width(), 384);  // the 57 mm head
    EXPECT_EQ(small.sizeHint().width(), PrintPreviewView::kWidth);
    EXPECT_EQ(large.sizeHint().width(), PrintPreviewView::kWidth);
    EXPECT_GT(large.sizeHint().height(), 3 * small.sizeHint().height());

    PrintPreviewView empty(nullptr);
    EXPECT_EQ(empty.sizeHint(), QSize(PrintPreviewView::kWidth, 0));
}

TEST(PreviewPageTest, ThePageNamesItselfAndKeepsTheFooterOutOfTheScroll) {
    S::load(AppLocale{"vi", std::nullopt});
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("footer"));
    PreviewPage page(new QWidget, footer, std::nullopt, {});
    auto* bar = page.findChild<CAppBar*>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->fields().title, QStringLiteral("Xem trước"));
    auto* scroll = page.findChild<QScrollArea*>(QStringLiteral("printPreviewScroll"));
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->isAncestorOf(footer));

    PreviewPage titled(new QWidget, nullptr, QStringLiteral("Hoá đơn HD0042"), {});
    EXPECT_EQ(titled.findChild<CAppBar*>()->fields().title, QStringLiteral("Hoá đơn HD0042"));
}

}  // namespace
