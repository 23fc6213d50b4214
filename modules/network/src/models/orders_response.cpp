#include "network/models/orders_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<OrderCount>& orderCountTable() {
    using M = OrderCount;
    static const auto table = model_kit::ModelTable<M>("OrderCount")
                                  .integer("all_orders", &M::allOrders)
                                  .integer("unpaid", &M::unpaid)
                                  .integer("partial_payment", &M::partialPayment)
                                  .integer("payment_completed", &M::paymentCompleted)
                                  .integer("payment_confirmed", &M::paymentConfirmed);
    return table;
}

const model_kit::ModelTable<Orders>& ordersTable() {
    using M = Orders;
    static const auto table =
        model_kit::ModelTable<M>("Orders")
            .integer("current_page", &M::currentPage)
            .list<OrderResponse>(model_kit::firstPresent({"data", "list_items"}), &M::data)
            .integer("last_page", &M::lastPage)
            .integer("total", &M::total);
    return table;
}

const model_kit::ModelTable<OrdersResponse>& ordersResponseTable() {
    using M = OrdersResponse;
    static const auto table = model_kit::ModelTable<M>("OrdersResponse")
                                  .object<OrderCount>("order_count", &M::orderCount)
                                  .object<Orders>("orders", &M::orders)
                                  .map("order_count", &M::orderCountMap, Json::object());
    return table;
}

}  // namespace

OrderCount OrderCount::fromJson(const Json& json) {
    return orderCountTable().read(json);
}

Orders Orders::fromJson(const Json& json) {
    return ordersTable().read(json);
}

OrdersResponse OrdersResponse::fromJson(const Json& json) {
    return ordersResponseTable().read(json);
}
