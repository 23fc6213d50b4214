#pragma once

#include <functional>
#include <memory>

#include "data/entities/order/order.h"

class SaveOrderHelper;

// The save roads of the order-record screens (detail, payment change, return): the application's
// processing queue, and a direct road that uploads at once through the order use case before it
// stores the server's copy. A server answer that it already holds the version ("order_duplicate")
// counts as accepted, so a save repeated after a lost reply is not reported as a failure.
namespace OrderRecordSaver {

struct WireMapping {
    // The order as it goes to the server (the saved order when empty).
    std::function<Order(const Order& saved)> toWire;
    // Makes the server's copy the local record of the saved order.
    std::function<void(Order& copy, const Order& saved)> fromWire;
};

// A saver over the container's queue, code pool and order use case; none when the queue is not
// registered.
std::shared_ptr<SaveOrderHelper> create(WireMapping mapping = {});

}  // namespace OrderRecordSaver
