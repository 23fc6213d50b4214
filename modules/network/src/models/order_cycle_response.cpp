#include "network/models/order_cycle_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<OrderCycleResponse>& orderCycleResponseTable() {
    using M = OrderCycleResponse;
    static const auto table = model_kit::ModelTable<M>("OrderCycleResponse")
                                  .integer("id", &M::id)
                                  .integer("customer_id", &M::customerId)
                                  .list<RecurringProductResponse>("products", &M::products)
                                  .text("note", &M::note)
                                  .object<CustomerResponse>("customer", &M::customer)
                                  .list<RecurringOrderResponse>("orders", &M::orders)
                                  .object<RuleEventResponse>("rule_event", &M::ruleEvent)
                                  .integer("relation_id", &M::relationId);
    return table;
}

const model_kit::ModelTable<OrderCycleByDateResponse>& orderCycleByDateResponseTable() {
    using M = OrderCycleByDateResponse;
    static const auto table = model_kit::ModelTable<M>("OrderCycleByDateResponse")
                                  .text("dtstart", &M::dtstart)
                                  .text("dtstart_next", &M::dtstartNext)
                                  .object<OrderCycleResponse>("info", &M::info);
    return table;
}

}  // namespace

OrderCycleResponse OrderCycleResponse::fromJson(const Json& json) {
    return orderCycleResponseTable().read(json);
}

OrderCycleByDateResponse OrderCycleByDateResponse::fromJson(const Json& json) {
    return orderCycleByDateResponseTable().read(json);
}
