#include "network/models/transaction_summary_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<TransactionSummarySummaryResponse>&
transactionSummarySummaryResponseTable() {
    using M = TransactionSummarySummaryResponse;
    static const auto table = model_kit::ModelTable<M>("TransactionSummarySummaryResponse")
                                  .strictReal("receipt_sale", &M::receiptSale, 0.0)
                                  .strictReal("receipt_other", &M::receiptOther, 0.0)
                                  .strictReal("expenses", &M::expenses, 0.0);
    return table;
}

const model_kit::ModelTable<TransactionSummaryResponse>& transactionSummaryResponseTable() {
    using M = TransactionSummaryResponse;
    static const auto table =
        model_kit::ModelTable<M>("TransactionSummaryResponse")
            .object<TransactionSummarySummaryResponse>("summary", &M::summary);
    return table;
}

}  // namespace

TransactionSummarySummaryResponse TransactionSummarySummaryResponse::fromJson(const Json& json) {
    return transactionSummarySummaryResponseTable().read(json);
}

TransactionSummaryResponse TransactionSummaryResponse::fromJson(const Json& json) {
    return transactionSummaryResponseTable().read(json);
}
