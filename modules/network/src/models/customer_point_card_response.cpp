#include "network/models/customer_point_card_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<CustomerPointCardResponse>& customerPointCardResponseTable() {
    using M = CustomerPointCardResponse;
    static const auto table = model_kit::ModelTable<M>("CustomerPointCardResponse")
                                  .integer("id", &M::id)
                                  .integer("shop_id", &M::shopId)
                                  .integer("customer_id", &M::customerId)
                                  .real("customer_point", &M::customerPoint)
                                  .integer("rank_card_id", &M::rankCardId)
                                  .real("rank_buy_amount", &M::rankBuyAmount)
                                  .text("card_start_date", &M::cardStartDate)
                                  .text("card_expire_date", &M::cardExpireDate)
                                  .text("created_at", &M::createdAt)
                                  .text("updated_at", &M::updatedAt)
                                  .text("deleted_at", &M::deletedAt)
                                  .text("card_name", &M::cardName);
    return table;
}

}  // namespace

CustomerPointCardResponse CustomerPointCardResponse::fromJson(const Json& json) {
    return customerPointCardResponseTable().read(json);
}
