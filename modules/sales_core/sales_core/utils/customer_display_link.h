#pragma once

#include <functional>
#include <optional>

#include "common/json.h"

struct Order;

// What the order and payment screens show on the customer-facing display. The display sits
// above the order screens in the build, so the screens cannot call it: the application fills
// this link at start-up when it runs a customer display, and every call through an empty link
// does nothing (a till without a second screen).
struct CustomerDisplayLink {
    // The open order changed: the display follows it.
    std::function<void(const Order&)> updateOrder;
    // The display's modes: idle (screen saver), taking an order, or the bill being paid.
    std::function<void()> showScreenSaver;
    std::function<void(const Order&)> showOrdering;
    std::function<void(const Order&)> showPayment;
    // A payment's QR code for the customer to scan, or none to take it away.
    std::function<void(std::optional<Json>)> showQr;

    static CustomerDisplayLink& current();

    void orderChanged(const Order& order) const;
    void screenSaver() const;
    void ordering(const Order& order) const;
    void payment(const Order& order) const;
    void qr(std::optional<Json> data) const;
};
