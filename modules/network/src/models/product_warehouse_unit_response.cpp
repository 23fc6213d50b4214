#include "network/models/product_warehouse_unit_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ProductCommissionDetailResponse>&
productCommissionDetailResponseTable() {
    using M = ProductCommissionDetailResponse;
    static const auto table = model_kit::ModelTable<M>("ProductCommissionDetailResponse")
                                  .real("product_amount", &M::productAmount)
                                  .real("product_price", &M::productPrice)
                                  .real("commission_percent", &M::commissionPercent)
                                  .real("commission_price", &M::commissionPrice)
                                  .integer("price_editable_flg", &M::priceEditableFlg)
                                  .real("inventory_norm", &M::inventoryNorm)
                                  .real("inventory_value", &M::inventoryValue);
    return table;
}

const model_kit::ModelTable<ProductWarehouseUnitResponse>& productWarehouseUnitResponseTable() {
    using M = ProductWarehouseUnitResponse;
    static const auto table =
        model_kit::ModelTable<M>("ProductWarehouseUnitResponse")
            .integer("unit_id", &M::unitId)
            .text("unit_name", &M::unitName)
            .real("unit_exchange", &M::unitExchange)
            .integer("is_primary", &M::isPrimary)
            .integer("sell_flg", &M::sellFlg)
            .text("product_barcode", &M::productBarcode)
            .integer("default_inventory_management_flg", &M::defaultInventoryManagementFlg)
            .list<ProductCommissionDetailResponse>("commission_details", &M::commissionDetails);
    return table;
}

}  // namespace

ProductCommissionDetailResponse ProductCommissionDetailResponse::fromJson(const Json& json) {
    return productCommissionDetailResponseTable().read(json);
}

ProductWarehouseUnitResponse ProductWarehouseUnitResponse::fromJson(const Json& json) {
    return productWarehouseUnitResponseTable().read(json);
}
