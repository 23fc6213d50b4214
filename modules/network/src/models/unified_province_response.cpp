#include "network/models/unified_province_response.h"

#include <QHashFunctions>

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<UnifiedProvinceResponse>& unifiedProvinceVNTable() {
    using M = UnifiedProvinceResponse;
    static const auto table =
        model_kit::ModelTable<M>("UnifiedProvinceResponse (VN)")
            .integer("code", &M::code, std::int64_t(-1))
            .text("full_name", &M::fullName, QString())
            .text("merged_province_name_list", &M::mergedProvinceNameList, QString());
    return table;
}

const model_kit::ModelTable<UnifiedProvinceResponse>& unifiedProvinceIntlTable() {
    using M = UnifiedProvinceResponse;
    static const auto table = model_kit::ModelTable<M>("UnifiedProvinceResponse (international)")
                                  .integer("country_id", &M::countryId, std::int64_t(358))
                                  .text("country_name", &M::countryName, QStringLiteral("Vietnam"))
                                  .integer("region_id", &M::regionId, std::int64_t(-1))
                                  .text("region_name", &M::regionName, QString())
                                  .integer("town_id", &M::townId, std::int64_t(-1))
                                  .text("town_name", &M::townName, QString())
                                  .text("town_prefix", &M::townPrefix, QString());
    return table;
}

}  // namespace

UnifiedProvinceResponse UnifiedProvinceResponse::fromVNJson(const Json& json) {
    return unifiedProvinceVNTable().read(json);
}

UnifiedProvinceResponse UnifiedProvinceResponse::fromIntlJson(const Json& json) {
    return unifiedProvinceIntlTable().read(json);
}

bool UnifiedProvinceResponse::operator==(const UnifiedProvinceResponse& other) const {
    if (this == &other) return true;
    if (code && other.code) return *code == *other.code;
    return regionId && other.regionId && townId && other.townId && *regionId == *other.regionId &&
           *townId == *other.townId;
}

size_t qHash(const UnifiedProvinceResponse& province, size_t seed) {
    if (province.code) return qHash(*province.code, seed);
    if (province.regionId && province.townId) {
        return qHash(*province.regionId, seed) ^ qHash(*province.townId, seed);
    }
    return 0;
}
