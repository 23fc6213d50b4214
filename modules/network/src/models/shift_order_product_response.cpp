#include "network/models/shift_order_product_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ShiftOrderProductResponse>& shiftOrderProductResponseTable() {
    using M = ShiftOrderProductResponse;
    static const auto table = model_kit::ModelTable<M>("ShiftOrderProductResponse")
                                  .integer("category_id", &M::categoryId)
                                  .text("category_name", &M::categoryName)
                                  .integer("status", &M::status)
                                  .real("sum_num", &M::sumNum)
                                  .real("sum_price", &M::sumPrice)
                                  .text("product_name", &M::productName)
                                  .real("percent", &M::percent)
                                  .text("unit_name", &M::unitName)
                                  .integer("unit_id", &M::unitId)
                                  .integer("product_id", &M::productId);
    return table;
}

}  // namespace

ShiftOrderProductResponse ShiftOrderProductResponse::fromJson(const Json& json) {
    return shiftOrderProductResponseTable().read(json);
}

Json ShiftOrderProductResponse::toJson() const {
    return shiftOrderProductResponseTable().write(*this);
}
