#include "network/models/login_device_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<LoginDeviceResponse>& loginDeviceResponseTable() {
    using M = LoginDeviceResponse;
    static const auto table = model_kit::ModelTable<M>("LoginDeviceResponse")
                                  .integer("id", &M::id)
                                  .integer("shop_id", &M::shopId)
                                  .text("name", &M::name)
                                  .text("device_code", &M::deviceCode)
                                  .integer("device_type", &M::deviceType)
                                  .text("created_at", &M::createdAt)
                                  .text("updated_at", &M::updatedAt)
                                  .text("order_code_setting", &M::orderCodeSetting)
                                  .text("api_domain", &M::apiDomain)
                                  .text("v2_api_domain", &M::v2ApiDomain)
                                  .text("web_domain", &M::webDomain);
    return table;
}

const model_kit::ModelTable<CheckLastDeviceResponse>& checkLastDeviceResponseTable() {
    using M = CheckLastDeviceResponse;
    static const auto table = model_kit::ModelTable<M>("CheckLastDeviceResponse")
                                  .flag("require_logout", &M::requireLogout, false);
    return table;
}

}  // namespace

LoginDeviceResponse LoginDeviceResponse::fromJson(const Json& json) {
    return loginDeviceResponseTable().read(json);
}

CheckLastDeviceResponse CheckLastDeviceResponse::fromJson(const Json& json) {
    return checkLastDeviceResponseTable().read(json);
}
