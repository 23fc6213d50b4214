#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "domain/order_engine/time_service_info.h"

struct OrderItem;
struct OrderMoneyContext;

// The price of an hourly line.
struct HourlyPriceBreakdownResult {
    std::vector<BreakdownItem> breakdown;
    double totalPrice = 0;
    std::int64_t usedMinutes = 0;
    std::int64_t billedMinutes = 0;
    // Minutes beyond the opening period could not be priced: the line's unit is unknown or has
    // no length. The total then holds only what could be priced and must not replace the price.
    bool unitMissing = false;
};

// Pricing of services billed by time (product type 10) from their time record.
namespace TimeServiceCalculate {

// The line's time record, or null when it has none (no text, no object, an empty object).
std::optional<TimeServiceInfo> timeServiceInfo(const OrderItem& line, const QDateTime& now);

// Prices the line's time session by day and hour band. Copies the unit's type, time and value
// into the line when the session has a start (null when the unit is not found); changes nothing
// else. A running session ends at the context's time.
HourlyPriceBreakdownResult breakdownAndCalculateTotalPrice(OrderItem& line,
                                                           const OrderMoneyContext& context);

// The lines that replace an hourly line at payment or printing: one per priced band, the first
// being the line itself, the others copies under ids from `newLocalId`. A line that cannot be
// priced comes back alone and unchanged.
std::vector<OrderItem> splitByBreakdown(OrderItem line, const OrderMoneyContext& context,
                                        const std::function<QString()>& newLocalId);

}  // namespace TimeServiceCalculate
