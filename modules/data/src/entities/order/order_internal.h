#pragma once

#include <string>
#include <vector>

#include "common/json.h"

struct Order;

// What the order's field table offers to the other order sources.
namespace order_internal {

// The keys of the order's JSON map that hold a field of their own, in map order.
const std::vector<std::string>& fieldKeys();
// Reads the fields whose keys the object holds; the others stay as they are.
void readPresent(const Json& object, Order& order);

}  // namespace order_internal
