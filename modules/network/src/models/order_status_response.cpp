#include "network/models/order_status_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<OrderStatusResponse>& orderStatusResponseTable() {
    using M = OrderStatusResponse;
    static const auto table =
        model_kit::ModelTable<M>("OrderStatusResponse")
            .integer("id", &M::id)
            .text("name", &M::name)
            .integer("shop_id", &M::shopId)
            .integer("default_complete_flg", &M::defaultCompleteFlg)
            .integer("default_subtract_inventory_flg", &M::defaultSubtractInventoryFlg)
            .integer("default_create_transaction", &M::defaultCreateTransaction)
            .text("color", &M::color)
            .integer("inshop_flg", &M::inshopFlg)
            .integer("numerical_order", &M::numericalOrder)
            .integer("schedule_default_flg", &M::scheduleDefaultFlg)
            .integer("new_order_default_flg", &M::newOrderDefaultFlg)
            .integer("order_type", &M::orderType)
            .integer("default_status_flg", &M::defaultStatusFlg)
            .integer("arrived_flg", &M::arrivedFlg)
            .integer("starting_service_flg", &M::startingServiceFlg);
    return table;
}

}  // namespace

OrderStatusResponse OrderStatusResponse::fromJson(const Json& json) {
    return orderStatusResponseTable().read(json);
}
