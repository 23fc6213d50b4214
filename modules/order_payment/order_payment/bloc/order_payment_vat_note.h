#pragma once

#include <cstdint>

struct Order;
struct OrderSession;

// The VAT-reduction note a payment writes into the order's extra discounts, so the bill and the
// e-invoice show the reduction the order engine computed.
namespace OrderPaymentVatNote {

inline constexpr std::int64_t kType = 13;

// With a reduction above 0: replaces any earlier note by one for the present amount and rate,
// logs it, and sets the order's discount amount and percent to them. Otherwise does nothing.
void write(Order& order, const OrderSession& session);

}  // namespace OrderPaymentVatNote
