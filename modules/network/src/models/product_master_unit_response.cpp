#include "network/models/product_master_unit_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ProductMasterUnitResponse>& productMasterUnitResponseTable() {
    using M = ProductMasterUnitResponse;
    static const auto table =
        model_kit::ModelTable<M>("ProductMasterUnitResponse")
            .integer("id", &M::id)
            .integer("product_id", &M::productId)
            .integer("unit_id", &M::unitId)
            .text("unit_name", &M::unitName)
            .real("unit_exchange", &M::unitExchange)
            .real("price", &M::price)
            .real("cost_price", &M::costPrice)
            .integer("alert_flg", &M::alertFlg)
            .integer("is_primary", &M::isPrimary)
            .integer("sell_flg", &M::sellFlg)
            .flag("default_inventory_management_flg", &M::defaultInventoryManagementFlg)
            .text("regdate", &M::regdate)
            .real("last_price", &M::lastPrice)
            .text("last_pricedate", &M::lastPricedate)
            .real("last_input_price", &M::lastInputPrice)
            .text("product_barcode", &M::productBarcode)
            .real("old_price", &M::oldPrice)
            .integer("available", &M::available)
            .text("product_material", &M::productMaterial);
    return table;
}

}  // namespace

ProductMasterUnitResponse ProductMasterUnitResponse::fromJson(const Json& json) {
    return productMasterUnitResponseTable().read(json);
}
