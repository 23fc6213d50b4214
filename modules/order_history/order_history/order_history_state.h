#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/models/list_view_state.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "data/entities/staff/staff.h"
#include "data/entities/table/area.h"
#include "data/entities/table/table.h"

// The status tabs of the server list, in their order.
enum class StatusFilter { all, unpaid, partialPaid, paid, cancelled, debt };

namespace StatusFilterExt {
const std::vector<StatusFilter>& values();
QString name(StatusFilter filter);
std::vector<std::int64_t> statuses(StatusFilter filter);
std::vector<std::int64_t> paymentStatuses(StatusFilter filter);
// "2, 3" for the request; none for an empty list.
std::optional<QString> listText(const std::vector<std::int64_t>& numbers);
}  // namespace StatusFilterExt

// The area, table, staff and fund narrowing of the server list.
struct OrderHistoryFilterDto {
    std::optional<std::int64_t> assetId;
    std::optional<std::int64_t> areaId;
    std::optional<std::int64_t> tableId;
    std::optional<std::int64_t> accountId;

    bool isDefault() const;
    bool operator==(const OrderHistoryFilterDto&) const = default;
};

// A date range of the server list: today, yesterday, the last seven days, this month. The
// shared report ranges replace it once they exist; it keeps to what the history needs.
struct HistoryDateRange {
    enum class Kind { today, yesterday, lastSevenDays, thisMonth };
    Kind kind = Kind::today;
    QDateTime from;
    QDateTime to;

    static HistoryDateRange of(Kind kind, const QDateTime& now);
    // The ranges a user may choose: today and yesterday only without the any-time permission.
    static std::vector<Kind> allowed(bool anyTime);
    QString label() const;
    bool operator==(const HistoryDateRange&) const = default;
};

struct OrderHistoryState {
    bool rebuildSearch = true;
    bool isInit = true;
    int currentTab = 0;
    bool needLoadOrders = false;
    HistoryDateRange dateFilterOption;
    QList<Order> localOrders;
    ListViewState<Order> serverOrdersState;
    ListViewState<Order> searchState;
    StatusFilter statusFilter = StatusFilter::all;
    bool refreshCompleted = false;
    QList<Asset> allAssets;
    QList<Area> allAreas;
    QList<Table> allTables;
    QList<Staff> allStaffs;
    OrderHistoryFilterDto filter;

    // The next state: the one-shot flags false unless set on the result.
    OrderHistoryState next() const;
    friend bool operator==(const OrderHistoryState& a, const OrderHistoryState& b);
};
