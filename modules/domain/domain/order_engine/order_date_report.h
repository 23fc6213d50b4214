#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

struct Order;

// The error report sent to the team's chat channel when an order is about to be stored without
// an order date. The channel belongs to a third party, so the report names the order only by its
// ids (never its customer, lines or amounts), and a burst of such orders sends one report per
// interval rather than one per save.
struct OrderDateReport {
    QString title;
    QString message;
    Json details;
};

class OrderDateReportLimiter {
public:
    explicit OrderDateReportLimiter(std::int64_t minIntervalMs = 60'000);

    // Whether the order lacks its date: unset, empty or "0000-00-00 00:00:00".
    static bool lacksOrderDate(const Order& order);
    // The report to send now, or none when the order has its date or the last report went out
    // less than the interval before `nowMs`. Orders skipped in between are counted in the next
    // report.
    std::optional<OrderDateReport> reportFor(const Order& order, std::int64_t nowMs);

private:
    std::int64_t minIntervalMs_;
    std::optional<std::int64_t> lastSentMs_;
    std::int64_t suppressed_ = 0;
};
