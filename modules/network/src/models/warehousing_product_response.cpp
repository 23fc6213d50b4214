#include "network/models/warehousing_product_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<WarehousingProductResponse>& warehousingProductResponseTable() {
    using M = WarehousingProductResponse;
    static const auto table = model_kit::ModelTable<M>("WarehousingProductResponse")
                                  .integer("product_id", &M::productId)
                                  .integer("product_master_id", &M::productMasterId)
                                  .text("product_code", &M::productCode)
                                  .text("product_barcode", &M::productBarcode)
                                  .text("product_name", &M::productName)
                                  .list<ProductWarehouseUnitResponse>("units", &M::units);
    return table;
}

}  // namespace

WarehousingProductResponse WarehousingProductResponse::fromJson(const Json& json) {
    return warehousingProductResponseTable().read(json);
}
