#include "data/entities/commission/commission_sale_channel.h"

#include "../catalogue/catalogue_fields.h"
#include "data/store/box.h"

namespace {

using store::PropertyFlags::kObjectId;
using store::PropertyFlags::kStringKey;

}  // namespace

void CommissionSaleChannel::refreshCompositeId() {
    using catalogue_fields::keyPart;
    compositeId = keyPart(saleChannelId) + QLatin1Char('-') + keyPart(commissionMasterId);
}

CommissionSaleChannel CommissionSaleChannel::fromJson(const Json& map,
                                                      std::optional<std::int64_t> masterId) {
    using catalogue_fields::valueAt;
    CommissionSaleChannel channel;
    channel.saleChannelId = ParseUtils::getInt(valueAt(map, "id"));
    channel.name = ParseUtils::getInt(valueAt(map, "name"));
    channel.commissionMasterId = masterId;
    channel.refreshCompositeId();
    return channel;
}

Json CommissionSaleChannel::toJson() const {
    using catalogue_fields::optionalJson;
    Json json = Json::object();
    json["id"] = optionalJson(saleChannelId);
    json["name"] = optionalJson(name);
    return json;
}

bool operator==(const CommissionSaleChannel& a, const CommissionSaleChannel& b) {
    return store::equalFields(a, b);
}

const store::EntityDef<CommissionSaleChannel>& CommissionSaleChannel::storeEntity() {
    static const store::EntityDef<CommissionSaleChannel> def{
        "CommissionSaleChannel",
        47,
        {
            STORE_FIELD(CommissionSaleChannel, id, 1, 6027419953382711459ULL, kObjectId),
            STORE_FIELD(CommissionSaleChannel, compositeId, 2, 4402917768310560913ULL, kStringKey),
            STORE_FIELD(CommissionSaleChannel, saleChannelId, 3, 8871236045517339230ULL),
            STORE_FIELD(CommissionSaleChannel, name, 4, 1346702893310418857ULL),
            STORE_FIELD(CommissionSaleChannel, commissionMasterId, 5, 7318800561129604462ULL),
        }};
    return def;
}
