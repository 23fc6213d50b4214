#include "network/models/price_adjustment_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<PriceAdjustmentResponse>& priceAdjustmentResponseTable() {
    using M = PriceAdjustmentResponse;
    static const auto table = model_kit::ModelTable<M>("PriceAdjustmentResponse")
                                  .text("name", &M::name)
                                  .integer("time_apply_type", &M::timeApplyType)
                                  .text("time_from", &M::timeFrom)
                                  .text("time_to", &M::timeTo)
                                  .real("adjustment_percent", &M::adjustmentPercent)
                                  .real("adjustment_price", &M::adjustmentPrice, 0.0)
                                  .integers("day_of_week", &M::dayOfWeek);
    return table;
}

}  // namespace

PriceAdjustmentResponse PriceAdjustmentResponse::fromJson(const Json& json) {
    return priceAdjustmentResponseTable().read(json);
}

Json PriceAdjustmentResponse::toJson() const {
    return priceAdjustmentResponseTable().write(*this);
}
