#include "network/models/currency_unit_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<CurrencyUnitResponse>& currencyUnitResponseTable() {
    using M = CurrencyUnitResponse;
    static const auto table = model_kit::ModelTable<M>("CurrencyUnitResponse")
                                  .text("unit", &M::unit)
                                  .flag("left", &M::left)
                                  .text("name", &M::name)
                                  .text("iso", &M::iso)
                                  .reals("denominations", &M::denominations);
    return table;
}

}  // namespace

CurrencyUnitResponse CurrencyUnitResponse::fromJson(const Json& json) {
    return currencyUnitResponseTable().read(json);
}
