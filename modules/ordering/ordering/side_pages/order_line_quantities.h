#pragma once

#include <cstddef>
#include <vector>

#include "data/entities/order/order.h"

// The quantities a cashier picks out of an open order's lines, one entry per line in the order's
// line order (listed or not), all 0 at start. The split page and the return page choose with the
// same rules: every value is clamped to 0 … the line's quantity, and choosing on a combo or
// service pack carries the same share over to its child lines, which have no row of their own.
class OrderLineQuantities {
public:
    explicit OrderLineQuantities(const Order& order);

    // A line takes a row: not a child line, and neither cancelled (5) nor moved (8).
    static bool isListed(const OrderItem& line);

    const std::vector<OrderItem>& lines() const { return lines_; }
    // Positions of the listed lines, in line order.
    const std::vector<std::size_t>& listed() const { return listed_; }
    const std::vector<double>& values() const { return values_; }
    double valueAt(std::size_t position) const;

    // Stores `value` clamped at `position` and carries the ratio to the children of a combo or
    // service pack. A position outside the order is ignored.
    void set(std::size_t position, double value);
    // The checkbox: a chosen line goes back to 0, an unchosen one takes its whole quantity.
    void toggle(std::size_t position);
    // The whole quantity of the line is chosen (and the line has any).
    bool isWhole(std::size_t position) const;
    bool isChosen(std::size_t position) const { return valueAt(position) > 0; }
    bool anyChosen() const;

    // Sum of the listed lines' quantities, fixed when the order was given.
    double maxTotalQuantity() const { return maxTotal_; }
    // Sum of the chosen quantities of the listed lines.
    double chosenTotal() const;
    // Sum over the listed lines of chosen ÷ quantity × grand total. A line whose quantity is not
    // above 0 adds nothing (it can hold no choice either), so the footer never divides by 0.
    double chosenAmount() const;

private:
    std::vector<OrderItem> lines_;
    std::vector<std::size_t> listed_;
    std::vector<double> values_;
    double maxTotal_ = 0;
};
