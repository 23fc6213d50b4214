#include "network/models/transaction_category_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<TransactionCategoryResponse>& transactionCategoryResponseTable() {
    using M = TransactionCategoryResponse;
    static const auto table = model_kit::ModelTable<M>("TransactionCategoryResponse")
                                  .integer("id", &M::id)
                                  .required()
                                  .text("name", &M::name)
                                  .required()
                                  .integer("type", &M::type)
                                  .required()
                                  .text("children", &M::children);
    return table;
}

}  // namespace

TransactionCategoryResponse TransactionCategoryResponse::fromJson(const Json& json) {
    return transactionCategoryResponseTable().read(json);
}
