#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One warehouse (facility) of the shop.
struct FacilityResponse {
    std::optional<std::int64_t> id;
    std::optional<QString> facilityName;
    std::optional<QString> facilityAddress;
    std::optional<QString> facilityCode;
    std::optional<QString> regdate;
    std::optional<std::int64_t> defaultWebsaleFlg;

    static FacilityResponse fromJson(const Json& json);

    bool operator==(const FacilityResponse&) const = default;
};
