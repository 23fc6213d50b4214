#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

struct Order;
struct Table;

// The texts the serving board's cards show of an order, worked out from the order alone.
namespace OrderServingTexts {

// "HH:mm" of the order's date; empty when it cannot be read.
QString orderTime(const std::optional<QString>& orderDate);
// The short time since the order ("25m", "1h 5m", "2d 3h", "Bây giờ"); empty for an unreadable
// date. `now` is the Clock's unless given.
QString timeSince(const std::optional<QString>& orderDate,
                  const std::optional<QDateTime>& now = std::nullopt);
// Where the order is served: take-away, delivery, its table, the counter or a reservation.
QString origin(const Order& order);
// The tables grouped by area, in the order each area is first met: "A - 1, 2, B - 5".
QString groupedTables(const std::vector<Table>& tables);

}  // namespace OrderServingTexts
