#include "network/models/topping_rp_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ToppingRPResponse>& toppingRPResponseTable() {
    using M = ToppingRPResponse;
    static const auto table = model_kit::ModelTable<M>("ToppingRPResponse")
                                  .integer("product_id", &M::productId)
                                  .integer("product_category_id", &M::productCategoryId)
                                  .text("product_name", &M::productName)
                                  .text("product_category_name", &M::productCategoryName)
                                  .integer("unit_id", &M::unitId)
                                  .text("unit_name", &M::unitName)
                                  .integer("product_type", &M::productType)
                                  .real("revenue", &M::revenue)
                                  .real("quantity", &M::quantity)
                                  .real("profit", &M::profit)
                                  .real("original_price", &M::originalPrice);
    return table;
}

}  // namespace

ToppingRPResponse ToppingRPResponse::fromJson(const Json& json) {
    return toppingRPResponseTable().read(json);
}
