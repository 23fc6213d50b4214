#include "network/models/e_invoice_summary_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<EInvoiceSummaryResponse>& eInvoiceSummaryResponseTable() {
    using M = EInvoiceSummaryResponse;
    static const auto table = model_kit::ModelTable<M>("EInvoiceSummaryResponse")
                                  .real("published_total_revenue", &M::publishedTotalRevenue, 0.0)
                                  .real("published_total_tax", &M::publishedTotalTax, 0.0);
    return table;
}

}  // namespace

EInvoiceSummaryResponse EInvoiceSummaryResponse::fromJson(const Json& json) {
    return eInvoiceSummaryResponseTable().read(json);
}
