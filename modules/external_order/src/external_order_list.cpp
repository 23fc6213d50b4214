#include "external_order/external_order_list.h"

#include <QCoro/QCoroTask>

#include <algorithm>


bool ExternalOrderListFilter::acceptsStatus(const Order& order) const {
    return allStatuses || (order.status && statusIds.contains(*order.status));
}

bool ExternalOrderListFilter::acceptsType(const Order& order) const {
    return order.type && orderTypes.contains(*order.type);
}

bool ExternalOrderListFilter::inRange(const Order& order) const {
    const QDateTime date = QDateTime::fromString(order.orderDate.value_or(QString()),
                                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return date.isValid() && date >= start && date <= end;
}

ExternalOrderList::ExternalOrderList(Loader loader, int pageSize)
    : loader_(std::move(loader)), pageSize_(std::max(pageSize, 1)) {}

QCoro::Task<void> ExternalOrderList::refresh() {
    const int generation = ++generation_;
    Page first = co_await loader_(1);
    if (generation != generation_) co_return;
    items_.clear();
    shown_.clear();
    removedSinceLoad_ = 0;
    page_ = 1;
    append(first.first);
    isFull_ = first.second;
}

QCoro::Task<void> ExternalOrderList::loadMore() {
    if (loadingMore_ || isFull_) co_return;
    loadingMore_ = true;
    const int generation = generation_;
    // Rows that left the list moved the later rows up by as many places: ask again from the
    // page where the first of the moved rows now stands.
    const int back = (removedSinceLoad_ + pageSize_ - 1) / pageSize_;
    const int from = std::max(1, page_ + 1 - back);
    const int to = page_ + 1;
    QList<Page> pages;
    try {
        for (int p = from; p <= to; ++p) {
            Page page = co_await loader_(p);
            pages.push_back(std::move(page));
        }
    } catch (...) {
        loadingMore_ = false;
        throw;
    }
    loadingMore_ = false;
    if (generation != generation_) co_return;
    for (const Page& page : pages) append(page.first);
    removedSinceLoad_ = 0;
    page_ = to;
    isFull_ = pages.back().second;
}

void ExternalOrderList::append(const QList<Order>& rows) {
    for (const Order& order : rows) {
        if (shown_.contains(order.localId)) continue;
        shown_.insert(order.localId);
        items_.push_back(order);
    }
}

bool ExternalOrderList::applyUpdate(const Order& order, const ExternalOrderListFilter& filter) {
    if (!filter.acceptsType(order)) return false;
    const auto held = std::find_if(items_.begin(), items_.end(),
                                   [&](const Order& o) { return o.localId == order.localId; });
    if (held != items_.end()) {
        if (filter.acceptsStatus(order)) {
            *held = order;
        } else {
            items_.erase(held);
            ++removedSinceLoad_;
        }
        return true;
    }
    if (!filter.acceptsStatus(order) || !filter.inRange(order)) return false;
    items_.prepend(order);
    // Once shown here it is skipped when a later page brings it again.
    shown_.insert(order.localId);
    return true;
}
