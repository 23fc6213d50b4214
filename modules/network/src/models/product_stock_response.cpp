#include "network/models/product_stock_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ProductStockResponse>& productStockResponseTable() {
    using M = ProductStockResponse;
    static const auto table = model_kit::ModelTable<M>("ProductStockResponse")
                                  .integer("product_id", &M::productId)
                                  .real("quantity_in_stock", &M::quantityInStock)
                                  .integer("allow_overselling", &M::allowOverselling)
                                  .text("partner_warehouse_code", &M::partnerWarehouseCode);
    return table;
}

}  // namespace

ProductStockResponse ProductStockResponse::fromJson(const Json& json) {
    return productStockResponseTable().read(json);
}
