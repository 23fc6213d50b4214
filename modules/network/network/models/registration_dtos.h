#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// A business field within a business type offered at shop registration.
struct SubBusinessType {
    std::optional<std::int64_t> type;
    std::optional<QString> name;

    // Tolerant: a missing or unreadable value stays empty.
    static SubBusinessType fromJson(const Json& json);
    bool operator==(const SubBusinessType&) const = default;
};

// A business type offered at registration, with its business fields.
struct BusinessTypeDto {
    std::optional<QString> name;
    std::optional<std::int64_t> mainType;  // "main_type"
    QList<SubBusinessType> children;       // empty when the entry has none

    static BusinessTypeDto fromJson(const Json& json);
    bool operator==(const BusinessTypeDto&) const = default;
};

// A country of the registration form.
struct LocationDto {
    std::int64_t id = -1;  // -1 when the server gives none
    QString name;
    QString code;  // "VN"

    static LocationDto fromJson(const Json& json);
    bool operator==(const LocationDto&) const = default;
};

// An area: a province of the unified Vietnamese list (code and full name), or a region with an
// optional town of another country.
struct UnifiedProvinceDto {
    std::optional<QString> code;
    std::optional<QString> fullName;
    QStringList mergedProvinceNames;
    std::int64_t countryId = -1;
    std::optional<QString> countryName;
    std::int64_t regionId = -1;
    std::optional<QString> regionName;
    std::int64_t townId = -1;
    std::optional<QString> townName;
    std::optional<QString> townPrefix;

    // An entry of the Vietnamese list ("code", "full_name", "merged_province_name_list").
    static UnifiedProvinceDto fromUnifiedJson(const Json& json);
    // An entry of the region and town list of another country.
    static UnifiedProvinceDto fromRegionTownJson(const Json& json);

    bool isUnified() const { return code.has_value() && !code->isEmpty(); }
    // The full name for the Vietnamese list; otherwise the region, then " - ", the town prefix
    // and the town name when a town is set.
    QString displayName() const;
    bool operator==(const UnifiedProvinceDto&) const = default;
};
