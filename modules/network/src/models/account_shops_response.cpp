#include "network/models/account_shops_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<AccountShopsResponse>& accountShopsResponseTable() {
    using M = AccountShopsResponse;
    static const auto table = model_kit::ModelTable<M>("AccountShopsResponse")
                                  .integer("account_id", &M::accountId)
                                  .integer("shop_id", &M::shopId)
                                  .integer("main_shop_flg", &M::mainShopFlg)
                                  .text("api_domain", &M::apiDomain)
                                  .text("v2_api_domain", &M::v2ApiDomain)
                                  .text("image_domain", &M::imageDomain)
                                  .text("ws_auth_api_domain", &M::wsAuthApiDomain);
    return table;
}

}  // namespace

SupportInfoResponse SupportInfoResponse::fromJson(const Json&) {
    return {};
}

AccountShopsResponse AccountShopsResponse::fromJson(const Json& json) {
    return accountShopsResponseTable().read(json);
}
