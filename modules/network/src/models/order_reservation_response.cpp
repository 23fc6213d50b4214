#include "network/models/order_reservation_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<OrderReservationResponse>& orderReservationResponseTable() {
    using M = OrderReservationResponse;
    static const auto table = model_kit::ModelTable<M>("OrderReservationResponse")
                                  .integer("id", &M::id)
                                  .integer("shop_id", &M::shopId)
                                  .text("code", &M::code)
                                  .integer("area_id", &M::areaId)
                                  .text("area_name", &M::areaName)
                                  .integer("number_of_tables", &M::numberOfTables)
                                  .list<RecurringTableResponse>("tables", &M::tables)
                                  .integer("customer_id", &M::customerId)
                                  .integer("number_of_adults", &M::numberOfAdults)
                                  .list<RecurringProductResponse>("products", &M::products)
                                  .text("note", &M::note)
                                  .text("created_at", &M::createdAt)
                                  .object<CustomerResponse>("customer", &M::customer)
                                  .list<RecurringOrderResponse>("orders", &M::orders)
                                  .object<RuleEventResponse>("rule_event", &M::ruleEvent)
                                  .flag("is_payment_cycle", &M::isPaymentCycle)
                                  .integer("relation_id", &M::relationId)
                                  .object<RecurringOrderResponse>("paid_in_order", &M::paidInOrder);
    return table;
}

const model_kit::ModelTable<OrderReservationByDateResponse>& orderReservationByDateResponseTable() {
    using M = OrderReservationByDateResponse;
    static const auto table = model_kit::ModelTable<M>("OrderReservationByDateResponse")
                                  .text("dtstart", &M::dtstart)
                                  .text("dtend", &M::dtend)
                                  .object<OrderReservationResponse>("info", &M::info);
    return table;
}

}  // namespace

OrderReservationResponse OrderReservationResponse::fromJson(const Json& json) {
    return orderReservationResponseTable().read(json);
}

OrderReservationByDateResponse OrderReservationByDateResponse::fromJson(const Json& json) {
    return orderReservationByDateResponseTable().read(json);
}
