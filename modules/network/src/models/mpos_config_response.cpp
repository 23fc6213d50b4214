#include "network/models/mpos_config_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<MPosConfigResponse>& mPosConfigResponseTable() {
    using M = MPosConfigResponse;
    static const auto table = model_kit::ModelTable<M>("MPosConfigResponse")
                                  .text("code", &M::code)
                                  .text("name", &M::name);
    return table;
}

}  // namespace

namespace {

const model_kit::ModelTable<MPosConfigResponse>& mPosConfigResponseBankTable() {
    using M = MPosConfigResponse;
    static const auto table = model_kit::ModelTable<M>("MPosConfigResponse (bank)")
                                  .text("code", &M::code)
                                  .text("bankName", &M::name);
    return table;
}

}  // namespace

MPosConfigResponse MPosConfigResponse::fromJson(const Json& json) {
    return mPosConfigResponseTable().read(json);
}

MPosConfigResponse MPosConfigResponse::fromBankJson(const Json& json) {
    return mPosConfigResponseBankTable().read(json);
}
