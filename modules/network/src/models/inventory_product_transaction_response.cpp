#include "network/models/inventory_product_transaction_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<InventoryProductTransactionResponse>&
inventoryProductTransactionResponseTable() {
    using M = InventoryProductTransactionResponse;
    static const auto table = model_kit::ModelTable<M>("InventoryProductTransactionResponse")
                                  .text("dateCreated", &M::dateCreated)
                                  .text("code", &M::code)
                                  .integer("type", &M::type)
                                  .integer("sub_type", &M::subType)
                                  .text("transaction_with_name", &M::transactionWithName)
                                  .text("account_name", &M::accountName)
                                  .text("facility_name", &M::facilityName)
                                  .real("quantity", &M::quantity)
                                  .real("total", &M::total)
                                  .real("cost_price_after_import", &M::costPriceAfterImport)
                                  .integer("is_shop_receive", &M::isShopReceive);
    return table;
}

}  // namespace

InventoryProductTransactionResponse InventoryProductTransactionResponse::fromJson(
    const Json& json) {
    return inventoryProductTransactionResponseTable().read(json);
}
