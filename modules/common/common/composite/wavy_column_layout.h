#pragma once

#include <QColor>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QWidget;

// One slice of a card on the serving board. Only `height` enters the layout; `child` builds what
// the slice shows once its column comes into view.
struct WavyItemSegment {
    double height = 0;
    std::function<QWidget*()> child;
};

// One card: its slices top to bottom, the header above the part of it that a column shows and
// the footer below a part that continues in the next column.
struct WavyGridItem {
    // (startIndex, remaining) -> header, or none.
    std::function<std::optional<WavyItemSegment>(int startIndex, int remaining)> headerBuilder;
    // (nextIndex, remaining) -> footer, or none.
    std::function<std::optional<WavyItemSegment>(int nextIndex, int remaining)> footerBuilder;
    std::vector<WavyItemSegment> segments;
    QColor color = Qt::white;
};

// What a column shows, top to bottom.
struct WavyPlacement {
    enum class Kind { gap, header, segment, footer };
    Kind kind = Kind::segment;
    int item = 0;
    int segment = -1;  // for segments only
    WavyItemSegment piece;
};

struct WavyColumnInfo {
    int columnIndex = 0;
    int nextItemIndex = 0;     // the card the following column starts with
    int nextSegmentIndex = 0;  // and its first segment there
    std::vector<WavyPlacement> children;
    double height() const;
};

// The flow of cards into columns of a fixed height, computed one column at a time from where
// the previous one ended. Each column takes at least one segment, so every card is shown and the
// columns end: a card too tall for an empty column, even for its first segments or its header,
// is placed anyway (cut off at the bottom) rather than left out.
class WavyColumnLayout {
public:
    using ItemBuilder = std::function<std::optional<WavyGridItem>(int index)>;

    WavyColumnLayout(int itemCount, ItemBuilder itemBuilder, double columnHeight,
                     int minSegments, double itemSpacing = 15);

    // Column k, or none past the last; computes the columns before it on the way.
    const WavyColumnInfo* column(int k);
    // Computes every column (only for tests and small boards).
    int columnCount();

private:
    std::optional<WavyColumnInfo> build(int k, const WavyColumnInfo* previous) const;

    int itemCount_;
    ItemBuilder itemBuilder_;
    double height_;
    int minSegments_;
    double itemSpacing_;
    std::map<int, std::optional<WavyColumnInfo>> columns_;
};
