#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

struct ApiResponse;

// Whether the server said yes to a check or a wipe (the password-and-code check, the order purge,
// the one-time code mails). Only an explicit yes counts: data true or a non-empty object with
// error code 0. {"data": false}, null data, an envelope that lost its "data" (the client then
// hands the envelope itself on as the data) and an error code are refusals, so a wipe never
// starts on an answer that did not agree to it.
bool isAcceptedAnswer(const ApiResponse& answer);

// The server's job of wiping all of a shop's data; the settings screen reads its status.
struct ReportFileResultDto {
    std::int64_t status = 0;
    std::int64_t id = 0;
    std::optional<QString> result;

    static ReportFileResultDto fromJson(const Json& map);
    // Nothing unless the data is a non-empty object (or the JSON text of one).
    static std::optional<ReportFileResultDto> fromData(const Json& data);
    bool operator==(const ReportFileResultDto&) const = default;
};
