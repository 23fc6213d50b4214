#include "network/models/device_log_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<DeviceLogResponse>& deviceLogResponseTable() {
    using M = DeviceLogResponse;
    static const auto table = model_kit::ModelTable<M>("DeviceLogResponse")
                                  .integer("id", &M::id, std::int64_t(0))
                                  .integer("shop_id", &M::shopId, std::int64_t(0))
                                  .text("device_id", &M::deviceId, QString())
                                  .text("device_code", &M::deviceCode, QString())
                                  .text("shop_name", &M::shopName, QString())
                                  .text("device_name", &M::deviceName, QString())
                                  .integer("device_type", &M::deviceType, std::int64_t(0));
    return table;
}

}  // namespace

DeviceLogResponse DeviceLogResponse::fromJson(const Json& json) {
    return deviceLogResponseTable().read(json);
}
