#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

struct Order;

// The JSON object an order is uploaded as ("/api/syncOrder", "/api/syncOrderComplete"): the
// order's keys in the server's order, its lines under "product" and its bill information as
// text with the price-change total. Unreadable JSON kept inside the order never stops an upload:
// each such value falls back to an empty or missing entry.
class OrderUploadRequest {
public:
    struct Device {
        QString deviceCode;               // the device signed in here, "" when none
        std::optional<std::int64_t> shopId;  // the signed-in shop
        QString deviceId;                 // this computer
    };

    // Reads the order's lines from the store when they are not loaded yet.
    static Json build(const Order& order, const Device& device);
    // Sum over lines that are neither toppings nor combo parts of |price - productPrice| x number.
    static double totalAmountChange(const Order& order);
};
