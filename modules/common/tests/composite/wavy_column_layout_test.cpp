#include "common/composite/wavy_column_layout.h"
#include "common/composite/wavy_grid_view.h"
#include "common/composite/zigzag_edge.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <set>

namespace {
// Cards of given segment counts (all segments `segment` px), with the boards' 40 px header and
// 46 px footer while segments remain.
struct WavyBoard {
    std::vector<int> segmentCounts;
    double segment = 50;
    double header = 40;
    double footer = 46;
    std::vector<double> heightsOf;  // per-card segment height override

    WavyColumnLayout::ItemBuilder builder() const {
        return [this](int i) -> std::optional<WavyGridItem> {
            if (i >= int(segmentCounts.size())) return std::nullopt;
            WavyGridItem item;
            const double h = heightsOf.empty() ? segment : heightsOf[size_t(i)];
            for (int s = 0; s < segmentCounts[size_t(i)]; ++s) item.segments.push_back({h, {}});
            const double hh = header, fh = footer;
            item.headerBuilder = [hh](int, int) { return std::optional(WavyItemSegment{hh, {}}); };
            item.footerBuilder = [fh](int, int remaining) -> std::optional<WavyItemSegment> {
                if (remaining == 0) return std::nullopt;
                return WavyItemSegment{fh, {}};
            };
            return item;
        };
    }
};

using Kind = WavyPlacement::Kind;

std::vector<Kind> wavyKinds(const WavyColumnInfo& c) {
    std::vector<Kind> k;
    for (const auto& p : c.children) k.push_back(p.kind);
    return k;
}

// Every segment of every card appears exactly once over all columns.
void expectEverySegmentPlacedOnce(WavyColumnLayout& layout, const std::vector<int>& counts) {
    std::set<std::pair<int, int>> seen;
    for (int k = 0; const WavyColumnInfo* c = layout.column(k); ++k) {
        ASSERT_LT(k, 10'000) << "columns never end";
        for (const auto& p : c->children) {
            if (p.kind != Kind::segment) continue;
            EXPECT_TRUE(seen.insert({p.item, p.segment}).second)
                << "card " << p.item << " segment " << p.segment << " twice";
        }
    }
    size_t total = 0;
    for (int n : counts) total += size_t(n);
    EXPECT_EQ(seen.size(), total);
}
}  // namespace

// Card 1 is shorter than the two segments a card must show where it starts: complete, it stays.
TEST(WavyColumnLayout, CardsThatFitStackInOneColumnWithGaps) {
    WavyBoard board{{2, 1, 2}};
    board.footer = 0;
    WavyColumnLayout layout(3, board.builder(), 1000, 2);
    ASSERT_EQ(layout.columnCount(), 1);
    EXPECT_EQ(wavyKinds(*layout.column(0)),
              (std::vector<Kind>{Kind::header, Kind::segment, Kind::segment, Kind::gap,
                                 Kind::header, Kind::segment, Kind::gap, Kind::header,
                                 Kind::segment, Kind::segment}));
    EXPECT_EQ(layout.column(0)->height(), 40 * 3 + 50 * 5 + 15 * 2);
}

TEST(WavyColumnLayout, ALongCardContinuesWithItsFooterAndAContinuedHeader) {
    WavyBoard board{{10}};
    WavyColumnLayout layout(1, board.builder(), 300, 2);
    const WavyColumnInfo* first = layout.column(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(wavyKinds(*first),
              (std::vector<Kind>{Kind::header, Kind::segment, Kind::segment, Kind::segment,
                                 Kind::segment, Kind::footer}));
    EXPECT_EQ(first->height(), 286);
    EXPECT_EQ(first->nextItemIndex, 0);
    EXPECT_EQ(first->nextSegmentIndex, 4);
    const WavyColumnInfo* second = layout.column(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->children.front().kind, Kind::header);
    EXPECT_EQ(second->children[1].segment, 4);
    expectEverySegmentPlacedOnce(layout, board.segmentCounts);
}

TEST(WavyColumnLayout, ACardWithoutRoomForItsFirstSegmentsMovesWhole) {
    // 40 + 50 + 15 + 40 + 50 = 195 of 250: only one more segment of card 1 would fit.
    WavyBoard board{{1, 3}};
    WavyColumnLayout layout(2, board.builder(), 250, 2);
    EXPECT_EQ(layout.column(0)->nextItemIndex, 1);
    EXPECT_EQ(layout.column(0)->nextSegmentIndex, 0);
    EXPECT_EQ(wavyKinds(*layout.column(0)), (std::vector<Kind>{Kind::header, Kind::segment}));
    EXPECT_EQ(layout.column(1)->children[1].item, 1);
    expectEverySegmentPlacedOnce(layout, board.segmentCounts);
}

// The layout always advances: whatever the heights, every card shows and the columns end.
TEST(WavyColumnLayout, EveryOrderIsPlacedAndTheColumnsEnd) {
    struct Case {
        const char* name;
        WavyBoard board;
        double height;
        int minSegments;
    };
    const Case cases[] = {
        {"a card whose first two segments never fit, then more orders",
         {{3, 2, 2}, 50, 40, 46, {200, 50, 50}}, 300, 2},
        {"a segment taller than the column", {{4, 1}, 50, 40, 46, {500, 50}}, 300, 1},
        {"a continuing card whose next segment never fits with its footer",
         {{3, 1}, 50, 40, 46, {120, 50}}, 250, 1},
        {"a header taller than the column", {{2, 2}, 50, 400, 0, {}}, 300, 1},
        {"many orders of mixed length", {{1, 7, 2, 12, 3, 1, 1, 9, 4, 2, 6, 1}}, 400, 2},
        {"cards without segments between others", {{2, 0, 0, 3}}, 300, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavyColumnLayout layout(int(c.board.segmentCounts.size()), c.board.builder(), c.height,
                                c.minSegments);
        expectEverySegmentPlacedOnce(layout, c.board.segmentCounts);
        const int columns = layout.columnCount();
        ASSERT_GT(columns, 0);
        EXPECT_EQ(layout.column(columns - 1)->nextItemIndex,
                  int(c.board.segmentCounts.size()));
    }
}

TEST(WavyColumnLayout, AnEmptyBoardHasNoColumn) {
    WavyBoard board{{}};
    WavyColumnLayout layout(0, board.builder(), 300, 2);
    EXPECT_EQ(layout.columnCount(), 0);
}

TEST(ZigzagEdge, DrawsOneToothPerTenPixelsRoundedUp) {
    const QPainterPath up = ZigzagEdge::path(25, true);
    // Three teeth: the last tip at x = 25, its foot at x = 30, past the width.
    EXPECT_EQ(up.elementCount(), 1 + 3 * 2 + 2);
    EXPECT_EQ(QPointF(up.elementAt(5)), QPointF(25, 0));
    EXPECT_EQ(QPointF(up.elementAt(6)), QPointF(30, 10));
    const QPainterPath down = ZigzagEdge::path(25, false);
    EXPECT_EQ(down.boundingRect().right(), 35);
}

TEST(WavyGridView, BuildsOnlyTheColumnsInViewAndMoreAsTheWheelScrolls) {
    // 200 one-column cards: the whole board would be 200 columns.
    WavyBoard board{std::vector<int>(200, 5)};
    int built = 0;
    auto inner = board.builder();
    WavyGridView grid({.itemCount = 200,
                       .itemBuilder = [&](int i) {
                           ++built;
                           return inner(i);
                       },
                       .minSegments = 2});
    grid.resize(700, 400);
    grid.show();
    QCoreApplication::processEvents();
    const int first = grid.builtColumnCount();
    EXPECT_GE(first, 2);
    EXPECT_LE(first, 4);
    EXPECT_LT(built, 50);  // a few cards per laid-out column, far from all 200
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -1200), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &down);
    QCoreApplication::processEvents();
    EXPECT_GT(grid.horizontalScrollBar()->value(), 0);
    EXPECT_GT(grid.builtColumnCount(), first);
    EXPECT_LT(grid.builtColumnCount(), 20);
}
