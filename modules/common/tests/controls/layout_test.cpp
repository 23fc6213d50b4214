#include "common/controls/layout/c_divider.h"
#include "common/controls/layout/c_sized_box.h"
#include "common/controls/layout/edge_insets.h"
#include "common/controls/layout/fixed_grid_view.h"
#include "common/controls/layout/lazy_indexed_stack.h"
#include "common/controls/layout/spacing_layout.h"
#include "kit_test_support.h"

#include <memory>

class LayoutTest : public KitTest {};

TEST_F(LayoutTest, InsetShorthands) {
    struct Case {
        EdgeInsets got;
        EdgeInsets expected;
    };
    const EdgeInsets all16 = EdgeInsets::all(16);
    const std::vector<Case> cases{
        {EdgeInsets::only(4, 0, 8, 0).byHorizontal(), EdgeInsets::only(8, 0, 8, 0)},
        {EdgeInsets::only(1, 3, 2, 9).byVertical(), EdgeInsets::only(0, 9, 0, 9)},
        {EdgeInsets::all(25).byHorizontal(), EdgeInsets::only(25, 0, 25, 0)},
        {EdgeInsets::only(1, 2, 3, 4).byV10(), EdgeInsets::only(1, 10, 3, 10)},
        {all16.byT0(), EdgeInsets::only(16, 0, 16, 16)},
        {all16.byV5(), EdgeInsets::only(16, 5, 16, 5)},
        {EdgeInsets::all(5).byHorizontal().byT10().byB10(), EdgeInsets::only(5, 10, 5, 10)},
        {all16.byLeft(), EdgeInsets::only(16, 0, 0, 0)},
        {all16.byH12().byR4(), EdgeInsets::only(12, 16, 4, 16)},
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << i;
}

TEST_F(LayoutTest, BorderAndRadiusShorthands) {
    const CBorder box = CBorder::all({Qt::black, 1, false});
    const CBorder v = box.byVertical();
    EXPECT_FALSE(v.top.none);
    EXPECT_FALSE(v.bottom.none);
    EXPECT_TRUE(v.left.none);
    EXPECT_TRUE(v.right.none);
    EXPECT_TRUE(box.exceptLeft().left.none);
    EXPECT_FALSE(box.exceptLeft().right.none);
    EXPECT_EQ(box.withColor(Qt::red).right.color, QColor(Qt::red));

    const CBorderRadius r{6, 6, 6, 6};
    EXPECT_EQ(r.bottom(), (CBorderRadius{0, 0, 6, 6}));
    EXPECT_EQ(CBorderRadius::circular(10).top(), (CBorderRadius{10, 10, 0, 0}));
    EXPECT_EQ(CBorderRadius::circular(4).left(), (CBorderRadius{4, 0, 4, 0}));
}

TEST_F(LayoutTest, SpacingRowPutsGapsBetweenChildren) {
    SpacingRow three({new QWidget, new QWidget, new QWidget}, {.spacing = 16});
    ASSERT_EQ(three.items().size(), 5u);
    EXPECT_EQ(three.items()[1]->minimumWidth(), 16);
    EXPECT_EQ(three.items()[3]->maximumWidth(), 16);
    SpacingColumn one({new QWidget}, {.spacing = 8});
    EXPECT_EQ(one.items().size(), 1u);
    SpacingColumn none({}, {});
    EXPECT_TRUE(none.items().empty());
}

TEST_F(LayoutTest, SizedBoxesAreFixedGaps) {
    std::unique_ptr<QWidget> h15(CSizedBox::h15());
    EXPECT_EQ(h15->minimumHeight(), 15);
    EXPECT_EQ(h15->maximumHeight(), 15);
    std::unique_ptr<QWidget> w8(CSizedBox::w8());
    EXPECT_EQ(w8->maximumWidth(), 8);
    auto* child = new QWidget;
    std::unique_ptr<QWidget> h40(CSizedBox::h40(child));
    EXPECT_EQ(child->parentWidget(), h40.get());
    EXPECT_EQ(h40->maximumHeight(), 40);
}

TEST_F(LayoutTest, FixedGridItemWidth) {
    EXPECT_DOUBLE_EQ(FixedGridView::itemWidth(430, 4, 10), 100);
    EXPECT_DOUBLE_EQ(FixedGridView::itemWidth(340, 7, 10), 40);
    // A column count below one counts as one instead of dividing by zero.
    EXPECT_DOUBLE_EQ(FixedGridView::itemWidth(300, 0, 10), 300);

    std::vector<double> asked;
    FixedGridView grid(4, 10, 6, [&asked](double w) {
        asked.push_back(w);
        std::vector<QWidget*> items;
        for (int i = 0; i < 6; ++i) {
            auto* item = new QWidget;
            item->setFixedSize(int(w), 30);
            items.push_back(item);
        }
        return items;
    });
    grid.resize(430, 200);
    grid.show();
    ASSERT_FALSE(asked.empty());
    EXPECT_DOUBLE_EQ(asked.back(), 100);
    ASSERT_EQ(grid.items().size(), 6u);
    EXPECT_EQ(grid.items()[3]->geometry().topLeft(), QPoint(330, 0));
    EXPECT_EQ(grid.items()[4]->geometry().topLeft(), QPoint(0, 36));
    EXPECT_EQ(grid.heightForWidth(430), 66);
}

TEST_F(LayoutTest, DividersKeepTheirLineWhateverTheBox) {
    CDivider bare;
    EXPECT_EQ(bare.height(), 1);
    EXPECT_DOUBLE_EQ(bare.effectiveThickness(), 1);
    CDivider band({.height = 5, .thickness = 5});
    EXPECT_EQ(band.height(), 5);
    std::unique_ptr<CDivider> large(CDivider::largeSpace());
    EXPECT_EQ(large->height(), 10);
    std::unique_ptr<CVerticalDivider> indented(CVerticalDivider::indented());
    EXPECT_EQ(indented->fields().indent, 10);
    EXPECT_EQ(indented->width(), 1);
}

TEST_F(LayoutTest, LazyStackBuildsPagesOnFirstVisitAndKeepsThem) {
    int built[3] = {0, 0, 0};
    std::vector<LazyIndexedStack::PageBuilder> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back([&built, i] {
            ++built[i];
            return new QWidget;
        });
    }
    LazyIndexedStack stack(0, pages);
    EXPECT_EQ(built[0], 1);
    EXPECT_EQ(built[1] + built[2], 0);
    QWidget* first = stack.pageAt(0);
    ASSERT_TRUE(stack.setIndex(2));
    ASSERT_TRUE(stack.setIndex(0));
    ASSERT_TRUE(stack.setIndex(2));
    EXPECT_EQ(built[2], 1);
    EXPECT_EQ(built[1], 0);
    EXPECT_FALSE(stack.isActivated(1));
    EXPECT_EQ(stack.pageAt(0), first);
    // An index past the pages is refused; the shown page stays.
    EXPECT_FALSE(stack.setIndex(3));
    EXPECT_FALSE(stack.setIndex(-1));
    EXPECT_EQ(stack.index(), 2);
}
