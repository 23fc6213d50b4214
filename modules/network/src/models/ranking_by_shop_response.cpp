#include "network/models/ranking_by_shop_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<RankingByShopResponse>& rankingByShopResponseTable() {
    using M = RankingByShopResponse;
    static const auto table = model_kit::ModelTable<M>("RankingByShopResponse")
                                  .integer("id", &M::id, std::int64_t(0))
                                  .text("name", &M::name, QString())
                                  .real("value", &M::value, 0.0);
    return table;
}

}  // namespace

RankingByShopResponse RankingByShopResponse::fromJson(const Json& json) {
    return rankingByShopResponseTable().read(json);
}
