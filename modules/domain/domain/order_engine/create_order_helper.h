#pragma once

#include <QDateTime>
#include <cstdint>
#include <optional>

struct Order;
struct OrderSession;

// Every order started on this device: a fresh order with a new local id and local code, the
// session's user as taker and cashier, its shift, a snapshot of the shop's tax settings, the sale
// channel for eating in or taking away and the origin. Nothing is stored here; the order gets
// its code from the pool when it is first saved.
class CreateOrderHelper {
public:
    struct Options {
        std::optional<QDateTime> bookingTime;
        bool hasTable = false;
        bool isTakeAway = false;
        std::int64_t personNum = 1;
    };

    // Throws CustomError "shop_id_not_found" without a shop.
    static Order newLocalOrder(const OrderSession& session, const Options& options);
    static Order newLocalOrder(const OrderSession& session);
};
