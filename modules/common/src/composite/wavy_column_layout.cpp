#include "common/composite/wavy_column_layout.h"

#include <algorithm>

double WavyColumnInfo::height() const {
    double h = 0;
    for (const auto& c : children) h += c.piece.height;
    return h;
}

WavyColumnLayout::WavyColumnLayout(int itemCount, ItemBuilder itemBuilder, double columnHeight,
                                   int minSegments, double itemSpacing)
    : itemCount_(itemCount),
      itemBuilder_(std::move(itemBuilder)),
      height_(columnHeight),
      minSegments_(minSegments),
      itemSpacing_(itemSpacing) {}

const WavyColumnInfo* WavyColumnLayout::column(int k) {
    if (k < 0) return nullptr;
    // Walk up from the last known column instead of recursing: a board may have many columns.
    int start = 0;
    for (int i = k; i >= 0; --i) {
        auto it = columns_.find(i);
        if (it != columns_.end() && it->second) {
            start = i + 1;
            break;
        }
    }
    for (int i = start; i <= k; ++i) {
        const WavyColumnInfo* previous = nullptr;
        if (i > 0) {
            auto it = columns_.find(i - 1);
            if (it == columns_.end() || !it->second) return nullptr;
            previous = &*it->second;
        }
        columns_[i] = build(i, previous);
        if (!columns_[i]) return nullptr;
    }
    return &*columns_[k];
}

int WavyColumnLayout::columnCount() {
    int k = 0;
    while (column(k)) ++k;
    return k;
}

std::optional<WavyColumnInfo> WavyColumnLayout::build(int k, const WavyColumnInfo* previous) const {
    using Kind = WavyPlacement::Kind;
    int g = previous ? previous->nextItemIndex : 0;
    int c = previous ? previous->nextSegmentIndex : 0;
    if (g >= itemCount_) return std::nullopt;

    WavyColumnInfo info;
    info.columnIndex = k;
    auto& children = info.children;
    double f = 0;
    int placedCards = 0;
    auto place = [&](Kind kind, int item, int segment, const WavyItemSegment& piece) {
        children.push_back({kind, item, segment, piece});
        f += piece.height;
    };
    auto truncate = [&](size_t n) {
        while (children.size() > n) {
            f -= children.back().piece.height;
            children.pop_back();
        }
    };

    while (f < height_ && g < itemCount_) {
        const std::optional<WavyGridItem> item = itemBuilder_(g);
        if (!item) break;
        const size_t n = children.size();
        // At the top of a column a card can do no better in the next one (it has the same
        // height), so it is placed however little of it fits.
        const bool alone = children.empty();
        if (placedCards > 0) {
            if (f + itemSpacing_ >= height_) break;
            place(Kind::gap, g, -1, WavyItemSegment{itemSpacing_, {}});
        }
        const int len = int(item->segments.size());
        if (item->headerBuilder) {
            if (auto header = item->headerBuilder(c, len - c)) {
                if (f + header->height < height_) {
                    place(Kind::header, g, -1, *header);
                } else if (!alone) {
                    truncate(n);
                    break;
                }
            }
        }
        auto footerAfter = [&](int next) -> std::optional<WavyItemSegment> {
            if (!item->footerBuilder) return std::nullopt;
            return item->footerBuilder(next, len - next);
        };
        int j = c;
        while (j < len && f < height_) {
            const auto footer = footerAfter(j + 1);
            const double footerHeight = footer ? footer->height : 0;
            if (f + item->segments[j].height + footerHeight > height_) break;
            place(Kind::segment, g, j, item->segments[j]);
            ++j;
        }
        if (alone && j == c && j < len) {
            place(Kind::segment, g, j, item->segments[j]);
            ++j;
        }
        // A card shorter than the minimum is whole once all of it is placed.
        if (!alone && j < std::min(minSegments_, len)) {
            truncate(n);
            break;
        }
        if (auto footer = footerAfter(j)) place(Kind::footer, g, -1, *footer);
        if (j < len) {
            c = j;
            break;
        }
        ++g;
        ++placedCards;
        c = 0;
    }
    if (children.empty()) return std::nullopt;
    info.nextItemIndex = g;
    info.nextSegmentIndex = c;
    return info;
}
