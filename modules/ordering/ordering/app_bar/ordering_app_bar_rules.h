#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/enums/permission.h"
#include "domain/order_engine/price_list.h"

struct Order;
struct ShopOptions;

// The decisions of the ordering app bar and tool row, apart from their widgets.
namespace OrderingAppBarRules {

// The right that editing this order takes: an order waiting for payment (status 9) needs the
// right to change orders after the bill was printed.
Permission editPermission(const Order& order);
// A count on an icon: nothing at 0, the number below 10, "9+" from 10 on.
QString badgeText(std::int64_t count);
// Laundry shops (business area 8) run without split items, online orders, print failures,
// order history and shift entries.
bool isLaundry(std::optional<std::int64_t> businessAreas);
// What the discount editor works on: the order's total less what was already paid.
double discountBase(const Order& order);

struct MoreMenuInputs {
    bool atCounter = false;
    bool laundry = false;
    bool cashierDevice = false;
    bool mayDiscountSurcharge = false;     // the right itself
    bool discountByOneTimeCode = false;    // a manager's one-time code may stand in for it
    std::optional<std::int64_t> typeTaxCalculation;  // none without shop options
    bool houseHoldTax = false;
};
struct MoreMenuEntries {
    bool discount = false;
    bool surcharge = false;
    bool tax = false;
    bool saveOnly = false;
    bool orderHistory = false;
    bool shift = false;
    bool provisionalBill = false;
};
MoreMenuEntries moreMenu(const MoreMenuInputs& in);

// The price-list choices: none first (the dropdown's title), then the retail lists, then the
// chosen channel's lists.
std::vector<std::optional<CommissionDetail>> policyChoices(
    const std::vector<CommissionDetail>& retail, const std::vector<CommissionDetail>& channel);

}  // namespace OrderingAppBarRules
