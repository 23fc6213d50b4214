#include "network/models/location_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<LocationResponse>& locationResponseTable() {
    using M = LocationResponse;
    static const auto table = model_kit::ModelTable<M>("LocationResponse")
                                  .integer("id", &M::id, std::int64_t(-1))
                                  .text("name", &M::name, QString())
                                  .text("prefix", &M::prefix, QString())
                                  .text("code", &M::code, QString());
    return table;
}

}  // namespace

LocationResponse LocationResponse::fromJson(const Json& json) {
    return locationResponseTable().read(json);
}
