#include "order_history/order_history_state.h"

#include <QDate>

#include <algorithm>
#include <tuple>

#include "resources/s.h"

namespace StatusFilterExt {

const std::vector<StatusFilter>& values() {
    static const std::vector<StatusFilter> all = {StatusFilter::all,  StatusFilter::unpaid,
                                                  StatusFilter::partialPaid, StatusFilter::paid,
                                                  StatusFilter::cancelled,   StatusFilter::debt};
    return all;
}

QString name(StatusFilter filter) {
    const S s = S::current();
    switch (filter) {
    case StatusFilter::all: return s.all();
    case StatusFilter::unpaid: return s.unpaid();
    case StatusFilter::partialPaid: return s.partialPaid();
    case StatusFilter::paid: return s.paid();
    case StatusFilter::cancelled: return s.cancelled();
    case StatusFilter::debt: return s.billDebt();
    }
    return {};
}

std::vector<std::int64_t> statuses(StatusFilter filter) {
    return filter == StatusFilter::cancelled ? std::vector<std::int64_t>{5} : std::vector<std::int64_t>{};
}

std::vector<std::int64_t> paymentStatuses(StatusFilter filter) {
    switch (filter) {
    case StatusFilter::unpaid: return {0};
    case StatusFilter::partialPaid: return {1};
    case StatusFilter::paid: return {2, 3};
    default: return {};
    }
}

std::optional<QString> listText(const std::vector<std::int64_t>& numbers) {
    if (numbers.empty()) return std::nullopt;
    QStringList parts;
    for (std::int64_t number : numbers) parts << QString::number(number);
    return parts.join(QStringLiteral(", "));
}

}  // namespace StatusFilterExt

bool OrderHistoryFilterDto::isDefault() const {
    auto unset = [](const std::optional<std::int64_t>& id) { return !id || *id == 0; };
    return unset(assetId) && unset(areaId) && unset(tableId) && unset(accountId);
}

HistoryDateRange HistoryDateRange::of(Kind kind, const QDateTime& now) {
    HistoryDateRange range;
    range.kind = kind;
    const QDate today = now.date();
    const QTime start(0, 0, 0);
    const QTime end(23, 59, 59);
    switch (kind) {
    case Kind::today:
        range.from = QDateTime(today, start);
        range.to = QDateTime(today, end);
        break;
    case Kind::yesterday:
        range.from = QDateTime(today.addDays(-1), start);
        range.to = QDateTime(today.addDays(-1), end);
        break;
    case Kind::lastSevenDays:
        range.from = QDateTime(today.addDays(-6), start);
        range.to = QDateTime(today, end);
        break;
    case Kind::thisMonth:
        range.from = QDateTime(QDate(today.year(), today.month(), 1), start);
        range.to = QDateTime(today, end);
        break;
    }
    return range;
}

std::vector<HistoryDateRange::Kind> HistoryDateRange::allowed(bool anyTime) {
    if (!anyTime) return {Kind::today, Kind::yesterday};
    return {Kind::today, Kind::yesterday, Kind::lastSevenDays, Kind::thisMonth};
}

QString HistoryDateRange::label() const {
    const QString format = QStringLiteral("dd/MM/yyyy");
    if (from.date() == to.date()) return from.toString(format);
    return from.toString(format) + QStringLiteral(" - ") + to.toString(format);
}

OrderHistoryState OrderHistoryState::next() const {
    OrderHistoryState out = *this;
    out.needLoadOrders = false;
    out.rebuildSearch = false;
    out.refreshCompleted = false;
    return out;
}

namespace {

template <class T, class Id>
bool historySameIds(const QList<T>& a, const QList<T>& b, Id id) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](const T& x, const T& y) { return id(x) == id(y); });
}

}  // namespace

bool operator==(const OrderHistoryState& a, const OrderHistoryState& b) {
    return std::tie(a.rebuildSearch, a.isInit, a.currentTab, a.needLoadOrders, a.dateFilterOption,
                    a.serverOrdersState, a.searchState, a.statusFilter, a.refreshCompleted,
                    a.filter) == std::tie(b.rebuildSearch, b.isInit, b.currentTab,
                                          b.needLoadOrders, b.dateFilterOption,
                                          b.serverOrdersState, b.searchState, b.statusFilter,
                                          b.refreshCompleted, b.filter) &&
           a.localOrders == b.localOrders &&
           historySameIds(a.allAssets, b.allAssets, [](const Asset& x) { return x.assetId; }) &&
           historySameIds(a.allAreas, b.allAreas, [](const Area& x) { return x.areaId; }) &&
           historySameIds(a.allTables, b.allTables, [](const Table& x) { return x.tableId; }) &&
           historySameIds(a.allStaffs, b.allStaffs, [](const Staff& x) { return x.staffId; });
}
