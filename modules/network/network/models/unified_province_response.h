#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One province of an address picker, in one of two forms: the Vietnamese unified form (code, full
// name, the former provinces merged into it) from fromVNJson, or the international form (country,
// region, town) from fromIntlJson. Each constructor sets its own fields, with defaults, and leaves
// the other form's fields empty.
struct UnifiedProvinceResponse {
    std::optional<std::int64_t> code;
    std::optional<QString> fullName;
    std::optional<QString> mergedProvinceNameList;
    std::optional<std::int64_t> countryId;
    std::optional<QString> countryName;
    std::optional<std::int64_t> regionId;
    std::optional<QString> regionName;
    std::optional<std::int64_t> townId;
    std::optional<QString> townName;
    std::optional<QString> townPrefix;

    static UnifiedProvinceResponse fromVNJson(const Json& json);
    static UnifiedProvinceResponse fromIntlJson(const Json& json);

    // Two provinces are the same when both have a code and the codes are equal; without codes
    // on both sides, when both have region and town ids and these are equal. Names, prefix and
    // country are never compared.
    bool operator==(const UnifiedProvinceResponse& other) const;
};

// Consistent with the equality: the code's hash, else region and town combined, else 0.
size_t qHash(const UnifiedProvinceResponse& province, size_t seed = 0);
