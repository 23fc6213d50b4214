#include "data/setting/account_answers.h"

#include "common/utils/parse_utils.h"
#include "network/api_response.h"

bool isAcceptedAnswer(const ApiResponse& answer) {
    if (answer.errorCode != 0) return false;
    const Json& data = answer.data;
    if (data.is_boolean()) return data.get<bool>();
    if (!data.is_object() || data.empty()) return false;
    // The server always wraps its answer; an object carrying the envelope's own code at the top
    // is an envelope without "data", whatever its code says.
    return !data.contains("error_code");
}

ReportFileResultDto ReportFileResultDto::fromJson(const Json& map) {
    ReportFileResultDto dto;
    if (map.contains("status")) dto.status = ParseUtils::getInt(map.at("status")).value_or(0);
    if (map.contains("id")) dto.id = ParseUtils::getInt(map.at("id")).value_or(0);
    if (map.contains("result")) dto.result = ParseUtils::getString(map.at("result"));
    return dto;
}

std::optional<ReportFileResultDto> ReportFileResultDto::fromData(const Json& data) {
    return ParseUtils::fromJsonNullable(data, &ReportFileResultDto::fromJson);
}
