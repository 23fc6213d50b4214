#pragma once

#include <QString>

#include <functional>
#include <vector>

// What the paged list draws for a list state, without any widget: which body, which footer,
// whether to ask for the next page, and the rows with their group headers and separators.
class ListViewPlan {
public:
    struct Flags {
        int itemCount = 0;
        bool isLast = false;          // no further page exists
        bool isLoading = false;       // a load is running
        bool hasError = false;        // the list failed to load
        bool loadMoreFailed = false;  // the last next-page load failed
        bool showEmpty = true;
        bool refreshing = false;  // a pull-to-refresh is running
    };

    enum class Body { error, empty, skeleton, list };
    // Error first (even while loading); empty when nothing is loaded and nothing loads; the
    // skeleton while loading the first page or loading without a pull-to-refresh (a refresh keeps
    // the rows visible under its header); else the rows.
    static Body body(const Flags& flags);

    enum class Footer { none, loading, loadMoreError };
    static Footer footer(const Flags& flags);

    // Whether to ask for the next page: not on the last page, not while loading, not after a
    // failed next page, only with a callback and a scrolling view, and when less than `distance`
    // remains to scroll.
    static bool shouldLoadMore(const Flags& flags, bool hasCallback, bool attached,
                               double extentAfter, double distance = 50);

    struct Row {
        enum class Kind { header, item, footer };
        Kind kind = Kind::item;
        int itemIndex = -1;  // item rows (and, grouped by sorted order, the item under a header)
        QString groupKey;    // header rows, and item rows when grouped
        bool headerAbove = false;     // sorted grouping: a header is drawn above this item
        bool separatorAfter = false;  // a separator follows this row
    };
    using GroupBy = std::function<QString(int index)>;
    // The rows of the list, footer last. Without grouping a separator follows every item but
    // the last. Sorted grouping: one row per item, a header above an item whose key differs from
    // the previous one, a separator only between two items of one key. Unsorted grouping: groups
    // in order of first appearance, a header row then the group's items; separators between
    // items of a group and after the last item of the last group.
    static std::vector<Row> rows(int itemCount, const GroupBy& groupBy, bool isSorted);
};
