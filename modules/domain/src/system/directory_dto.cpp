#include "domain/system/directory_dto.h"

#include "common/utils/parse_utils.h"

namespace {

QString directoryText(const Json& json, const char* key) {
    if (!json.is_object() || !json.contains(key)) return {};
    return ParseUtils::getString(json.at(key)).value_or(QString());
}

std::optional<std::int64_t> directoryInt(const Json& json, const char* key) {
    if (!json.is_object() || !json.contains(key)) return std::nullopt;
    return ParseUtils::getInt(json.at(key));
}

}  // namespace

FacilityDto FacilityDto::fromResponse(const Json& json) {
    FacilityDto dto;
    dto.id = directoryInt(json, "id").value_or(0);
    dto.name = directoryText(json, "facility_name");
    dto.address = directoryText(json, "facility_address");
    dto.code = directoryText(json, "facility_code");
    dto.regdate = directoryText(json, "regdate");
    dto.isDefaultWebsale = directoryInt(json, "default_websale_flg") == 1;
    return dto;
}

FacilityDto FacilityDto::fake(const QDateTime& now) {
    FacilityDto dto;
    dto.id = -1;
    dto.name = QStringLiteral("Kho mặc định");
    dto.address = QStringLiteral("địa chỉ kho");
    dto.code = QStringLiteral("Mã kho");
    dto.isDefaultWebsale = true;
    dto.regdate = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return dto;
}

BankDto BankDto::fromJson(const Json& json) {
    return BankDto{directoryText(json, "name"), directoryText(json, "bin"),
                   directoryText(json, "shortName")};
}

MarketplaceDto MarketplaceDto::fromJson(const Json& json) {
    return MarketplaceDto{directoryText(json, "link"), directoryInt(json, "expires_in").value_or(0)};
}
