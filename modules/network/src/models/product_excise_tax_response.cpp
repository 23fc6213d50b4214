#include "network/models/product_excise_tax_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ProductExciseTaxResponse>& productExciseTaxResponseTable() {
    using M = ProductExciseTaxResponse;
    static const auto table = model_kit::ModelTable<M>("ProductExciseTaxResponse")
                                  .integer("id", &M::id)
                                  .text("name", &M::name)
                                  .text("code", &M::code)
                                  .text("effective_date", &M::effectiveDate)
                                  .real("excise_tax_percent", &M::exciseTaxPercent)
                                  .real("excise_tax_per_unit", &M::exciseTaxPerUnit)
                                  .text("note", &M::note);
    return table;
}

}  // namespace

ProductExciseTaxResponse ProductExciseTaxResponse::fromJson(const Json& json) {
    return productExciseTaxResponseTable().read(json);
}
