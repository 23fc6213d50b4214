#include "network/models/inventory_products_response.h"

#include <algorithm>
#include <string>

#include "common/utils/double_text.h"
#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<InventorySubtypeResponse>& inventorySubtypeResponseTable() {
    using M = InventorySubtypeResponse;
    static const auto table = model_kit::ModelTable<M>("InventorySubtypeResponse")
                                  .integer("id", &M::id)
                                  .integer("type", &M::type)
                                  .text("name", &M::name)
                                  .flag("hidden", &M::hidden);
    return table;
}

const model_kit::ModelTable<InventoryProductOverviewResponse>&
inventoryProductOverviewResponseTable() {
    using M = InventoryProductOverviewResponse;
    static const auto table =
        model_kit::ModelTable<M>("InventoryProductOverviewResponse")
            .real("inventory_value", &M::inventoryValue)
            .integer("inventory_exceeds_the_norm_number", &M::inventoryExceedsTheNormNumber)
            .integer("inventory_below_norm_number", &M::inventoryBelowNormNumber);
    return table;
}

const model_kit::ModelTable<InventoryProductResponse>& inventoryProductResponseTable() {
    using M = InventoryProductResponse;
    static const auto table = model_kit::ModelTable<M>("InventoryProductResponse")
                                  .integer("product_master_id", &M::productMasterId)
                                  .integer("product_id", &M::productId)
                                  .text("product_name", &M::productName)
                                  .text("product_code", &M::productCode)
                                  .text("product_barcode", &M::productBarcode)
                                  .integer("product_category_id", &M::productCategoryId)
                                  .real("product_price", &M::productPrice)
                                  .real("avgprice", &M::avgprice)
                                  .integer("unit_id", &M::unitId)
                                  .text("unit_name", &M::unitName)
                                  .real("qty_final", &M::qtyFinal)
                                  .real("qty_prestock", &M::qtyPrestock)
                                  .real("inventory_value", &M::inventoryValue)
                                  .list<ProductMasterUnitResponse>("units", &M::units);
    return table;
}

const model_kit::ModelTable<InventoryProductsResponse>& inventoryProductsResponseTable() {
    using M = InventoryProductsResponse;
    static const auto table =
        model_kit::ModelTable<M>("InventoryProductsResponse")
            .integer("current_page", &M::currentPage)
            .integer("total", &M::total)
            .object<InventoryProductOverviewResponse>("overview", &M::overview)
            .list<InventoryProductResponse>("list_items", &M::listItems)
            .list<InventorySubtypeResponse>("sub_types", &M::subTypes);
    return table;
}

}  // namespace

InventorySubtypeResponse InventorySubtypeResponse::fromJson(const Json& json) {
    return inventorySubtypeResponseTable().read(json);
}

InventoryProductOverviewResponse InventoryProductOverviewResponse::fromJson(const Json& json) {
    return inventoryProductOverviewResponseTable().read(json);
}

InventoryProductsResponse InventoryProductsResponse::fromJson(const Json& json) {
    return inventoryProductsResponseTable().read(json);
}

QList<std::pair<std::int64_t, double>> parseMapQuantity(const Json& json, int kind) {
    QList<std::pair<std::int64_t, double>> out;
    if (!json.is_object()) return out;
    const std::string prefix = "quantity_" + std::to_string(kind) + "_";
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::int64_t subType =
            DoubleText::parseInt(model_kit::qText(key.substr(prefix.size()))).value_or(0);
        const double value =
            DoubleText::parseDouble(ParseUtils::textForm(it.value())).value_or(0.0);
        auto same = std::find_if(out.begin(), out.end(),
                                 [subType](const auto& entry) { return entry.first == subType; });
        if (same != out.end()) {
            same->second = value;
        } else {
            out.push_back({subType, value});
        }
    }
    return out;
}

InventoryProductResponse InventoryProductResponse::fromJson(const Json& json) {
    InventoryProductResponse out = inventoryProductResponseTable().read(json);
    out.importQuantities = parseMapQuantity(json, 1);
    out.exportQuantities = parseMapQuantity(json, 2);
    return out;
}
