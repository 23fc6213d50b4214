#include "network/models/e_invoice_balance_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<EInvoiceBalanceResponse>& eInvoiceBalanceResponseTable() {
    using M = EInvoiceBalanceResponse;
    static const auto table =
        model_kit::ModelTable<M>("EInvoiceBalanceResponse").integer("balance", &M::balance);
    return table;
}

}  // namespace

EInvoiceBalanceResponse EInvoiceBalanceResponse::fromJson(const Json& json) {
    return eInvoiceBalanceResponseTable().read(json);
}
