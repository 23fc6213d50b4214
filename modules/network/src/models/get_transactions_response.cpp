#include "network/models/get_transactions_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<TransactionAmount>& transactionAmountTable() {
    using M = TransactionAmount;
    static const auto table =
        model_kit::ModelTable<M>("TransactionAmount")
            .integer("all", &M::all, std::int64_t(0))
            .integer("wait_for_confirmation", &M::waitForConfirmation, std::int64_t(0))
            .integer("confirmed", &M::confirmed, std::int64_t(0))
            .integer("canceled", &M::canceled, std::int64_t(0));
    return table;
}

const model_kit::ModelTable<SubData>& subDataTable() {
    using M = SubData;
    static const auto table =
        model_kit::ModelTable<M>("SubData")
            .real("pre_amount", &M::preAmount, 0.0)
            .real("total_exp", &M::totalExp, 0.0)
            .real("total_rev", &M::totalRev, 0.0)
            .real("total_exp_cancel", &M::totalExpCancel, 0.0)
            .real("total_rev_cancel", &M::totalRevCancel, 0.0)
            .real("total_transfer", &M::totalTransfer, 0.0)
            .real("total_tran", &M::totalTran, 0.0)
            .object<TransactionAmount>("transaction_amount", &M::transactionAmount)
            .required();
    return table;
}

const model_kit::ModelTable<GetTransactionsResponse>& getTransactionsResponseTable() {
    using M = GetTransactionsResponse;
    static const auto table = model_kit::ModelTable<M>("GetTransactionsResponse")
                                  .integer("total_item", &M::totalItem, std::int64_t(0))
                                  .integer("total_page", &M::totalPage, std::int64_t(0))
                                  .integer("item_per_page", &M::itemPerPage, std::int64_t(0))
                                  .integer("current_page", &M::currentPage, std::int64_t(0))
                                  .object<SubData>("sub_data", &M::subData)
                                  .required();
    return table;
}

}  // namespace

TransactionAmount TransactionAmount::fromJson(const Json& json) {
    return transactionAmountTable().read(json);
}

GetTransactionsResponse GetTransactionsResponse::fromJson(const Json& json) {
    return getTransactionsResponseTable().read(json);
}

SubData SubData::fromJson(const Json& json) {
    SubData out = subDataTable().read(json);
    const auto list = json.is_object() ? json.find("list_item") : json.end();
    if (list == json.end()) return out;
    const std::optional<Json> items = ParseUtils::decodeIfText(*list);
    if (!items || !items->is_array()) return out;
    for (const Json& item : *items) {
        Json object;
        if (item.is_string()) {
            const std::optional<Json> inner = ParseUtils::decodeIfText(item);
            if (!inner) {
                ++out.unreadableItems;  // a text that holds no JSON
                continue;
            }
            object = *inner;
        } else {
            object = item;
        }
        if (!object.is_object()) continue;  // numbers and the like are no vouchers
        try {
            out.listItem.push_back(TransactionResponse::fromJson(object));
        } catch (const std::exception&) {
            ++out.unreadableItems;
        }
    }
    return out;
}
