#include "network/models/login_system_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<LoginSystemResponse>& loginSystemResponseTable() {
    using M = LoginSystemResponse;
    static const auto table = model_kit::ModelTable<M>("LoginSystemResponse")
                                  .integer("id", &M::id)
                                  .list<AccountShopsResponse>("account_shops", &M::accountShops)
                                  .integer("business_areas", &M::businessAreas)
                                  .text("access_token", &M::accessToken);
    return table;
}

}  // namespace

LoginSystemResponse LoginSystemResponse::fromJson(const Json& json) {
    return loginSystemResponseTable().read(json);
}
