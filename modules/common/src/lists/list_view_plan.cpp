#include "common/lists/list_view_plan.h"

#include <QHash>

ListViewPlan::Body ListViewPlan::body(const Flags& f) {
    if (f.hasError) return Body::error;
    if (f.itemCount < 1 && !f.isLoading && f.showEmpty) return Body::empty;
    if (f.isLoading && (f.itemCount == 0 || !f.refreshing)) return Body::skeleton;
    return Body::list;
}

ListViewPlan::Footer ListViewPlan::footer(const Flags& f) {
    if (f.isLast) return Footer::none;
    return f.loadMoreFailed ? Footer::loadMoreError : Footer::loading;
}

bool ListViewPlan::shouldLoadMore(const Flags& f, bool hasCallback, bool attached,
                                  double extentAfter, double distance) {
    if (f.isLast || f.isLoading || !hasCallback || f.loadMoreFailed) return false;
    if (!attached) return false;
    return extentAfter < distance;
}

std::vector<ListViewPlan::Row> ListViewPlan::rows(int itemCount, const GroupBy& groupBy,
                                                  bool isSorted) {
    std::vector<Row> out;
    const int n = std::max(0, itemCount);
    if (!groupBy) {
        for (int i = 0; i < n; ++i) {
            Row r;
            r.itemIndex = i;
            r.separatorAfter = i < n - 1;
            out.push_back(r);
        }
    } else if (isSorted) {
        std::vector<QString> keys;
        keys.reserve(n);
        for (int i = 0; i < n; ++i) keys.push_back(groupBy(i));
        for (int i = 0; i < n; ++i) {
            Row r;
            r.itemIndex = i;
            r.groupKey = keys[i];
            r.headerAbove = i == 0 || keys[i] != keys[i - 1];
            r.separatorAfter = i + 1 < n && keys[i + 1] == keys[i];
            out.push_back(r);
        }
    } else {
        std::vector<QString> order;
        QHash<QString, std::vector<int>> members;
        for (int i = 0; i < n; ++i) {
            const QString key = groupBy(i);
            auto it = members.find(key);
            if (it == members.end()) {
                order.push_back(key);
                it = members.insert(key, {});
            }
            it->push_back(i);
        }
        for (std::size_t g = 0; g < order.size(); ++g) {
            Row header;
            header.kind = Row::Kind::header;
            header.groupKey = order[g];
            out.push_back(header);
            const auto& items = members[order[g]];
            const bool lastGroup = g + 1 == order.size();
            for (std::size_t k = 0; k < items.size(); ++k) {
                Row r;
                r.itemIndex = items[k];
                r.groupKey = order[g];
                r.separatorAfter = k + 1 < items.size() || lastGroup;
                out.push_back(r);
            }
        }
    }
    Row footer;
    footer.kind = Row::Kind::footer;
    out.push_back(footer);
    return out;
}
