#pragma once

#include "common/json.h"

struct OrderItem;

namespace order_item_internal {
// OrderItem::fromMap for a line whose enclosing map was already checked against the depth limit.
OrderItem readChecked(const Json& map);
}  // namespace order_item_internal
