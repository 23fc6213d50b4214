#pragma once

#include <QList>

#include "common/json.h"

struct Order;

// Turns a server order (its JSON object, as the API answers it) into an `Order` marked as
// uploaded (`synFlag` 2), whose `localId` is the server's order id, with its lines.
class OrderMapper {
public:
    // Throws EntityFormatError without a readable "id" or "shop_id", for a line without "id",
    // "order_id", "shop_id" or "product_id", and for an answer nested too deeply or holding more
    // lines than the order limits allow.
    Order mapToEntity(const Json& serverOrder) const;
    QList<Order> mapToListEntity(const QList<Json>& serverOrders) const;

    // The hook the order repository checks before saving a mapped server order over the stored
    // one: true while the stored copy holds changes not uploaded yet (waiting or failed upload)
    // that the server's copy does not include (its version is not newer).
    static bool keepsLocalChanges(const Order& stored, const Order& fromServer);
};
