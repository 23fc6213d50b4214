#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "data/entities/order/order.h"

namespace QCoro {
template <typename T>
class Task;
}

// What the online-orders list shows: a channel's order types, a status filter and a period.
struct ExternalOrderListFilter {
    QList<std::int64_t> orderTypes;
    QList<std::int64_t> statusIds;
    bool allStatuses = false;
    QDateTime start;
    QDateTime end;

    bool acceptsStatus(const Order& order) const;
    bool acceptsType(const Order& order) const;
    bool inRange(const Order& order) const;
};

// The online-orders list, paged from the server while orders arrive and change. The server pages
// by position, so every live insert pushes the next page down (its first rows repeat what is
// shown) and every order that leaves the list pulls it up (rows would be skipped). The list
// therefore keeps every id it has shown, drops repeats, and after removals asks again for the
// pages the skipped rows moved into, so each order is shown once and none is lost.
class ExternalOrderList {
public:
    using Page = std::pair<QList<Order>, bool>;  // rows, last page reached
    using Loader = std::function<QCoro::Task<Page>(int page)>;

    ExternalOrderList(Loader loader, int pageSize);

    QCoro::Task<void> refresh();
    // Ignored while another load-more runs; answers made stale by a refresh are dropped.
    QCoro::Task<void> loadMore();

    // A changed or arriving order: replaced, removed when it left the filter, or put first when
    // it is new, fits and lies in the period. Returns whether the list changed.
    bool applyUpdate(const Order& order, const ExternalOrderListFilter& filter);

    const QList<Order>& items() const { return items_; }
    int page() const { return page_; }
    bool isFull() const { return isFull_; }
    bool isLoadingMore() const { return loadingMore_; }

private:
    void append(const QList<Order>& rows);

    Loader loader_;
    int pageSize_;
    QList<Order> items_;
    QSet<QString> shown_;
    int page_ = 0;
    bool isFull_ = false;
    bool loadingMore_ = false;
    int generation_ = 0;
    int removedSinceLoad_ = 0;
};
