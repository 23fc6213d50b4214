#include "network/models/accessing_inventories_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<AccessingInventoryResponse>& accessingInventoryResponseTable() {
    using M = AccessingInventoryResponse;
    static const auto table = model_kit::ModelTable<M>("AccessingInventoryResponse")
                                  .integer("issued_date", &M::issuedDate)
                                  .text("date", &M::date)
                                  .integer("product_id", &M::productId)
                                  .real("opening_balance", &M::openingBalance)
                                  .real("ending_balance", &M::endingBalance);
    return table;
}

const model_kit::ModelTable<AccessingInventoriesResponse>& accessingInventoriesResponseTable() {
    using M = AccessingInventoriesResponse;
    static const auto table = model_kit::ModelTable<M>("AccessingInventoriesResponse")
                                  .integer("current_page", &M::currentPage)
                                  .integer("total", &M::total)
                                  .integer("total_item", &M::totalItem)
                                  .list<AccessingInventoryResponse>("list_items", &M::listItems);
    return table;
}

}  // namespace

AccessingInventoriesResponse AccessingInventoriesResponse::fromJson(const Json& json) {
    return accessingInventoriesResponseTable().read(json);
}

AccessingInventoryResponse AccessingInventoryResponse::fromJson(const Json& json) {
    AccessingInventoryResponse out = accessingInventoryResponseTable().read(json);
    out.importQuantities = parseMapQuantity(json, 1);
    out.exportQuantities = parseMapQuantity(json, 2);
    return out;
}
