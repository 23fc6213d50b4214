#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/unified_province_response.h"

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

// A province of an address picker, in one of two forms: the Vietnamese unified list (code and full
// name) or another country's region with its town. The other form's fields stay without a value.
struct UnifiedProvinceDto {
    std::optional<std::int64_t> code;
    std::optional<QString> fullName;
    std::optional<std::int64_t> regionId;
    std::optional<QString> regionName;
    std::optional<std::int64_t> townId;
    std::optional<QString> townName;
    std::optional<QString> townPrefix;

    static UnifiedProvinceDto fromResponse(const UnifiedProvinceResponse& response);
    static UnifiedProvinceDto fromVNJson(const Json& json);
    static UnifiedProvinceDto fromIntlJson(const Json& json);

    // An entry of the Vietnamese list: its code is its identity.
    bool isUnified() const { return code.has_value() && *code != -1; }
    // The full name for the Vietnamese list; otherwise the region, then " - ", the town prefix
    // and the town name when a town is set.
    QString displayName() const;
    // The same province: equal codes when both have one, else equal region and town ids on both
    // sides; names never count, so a picker keeps its choice when the list is reloaded.
    bool operator==(const UnifiedProvinceDto& other) const;
};
size_t qHash(const UnifiedProvinceDto& province, size_t seed = 0);

// A ward of an address picker: "code" and "full_name" in the Vietnamese list, "id", "name" and
// "prefix" elsewhere.
struct UnifiedWardDto {
    std::int64_t id = -1;
    QString name;
    QString prefix;

    static UnifiedWardDto fromVNJson(const Json& json);
    static UnifiedWardDto fromIntlJson(const Json& json);

    QString displayName() const;
    // The id alone names a ward.
    bool operator==(const UnifiedWardDto& other) const { return id == other.id; }
};
size_t qHash(const UnifiedWardDto& ward, size_t seed = 0);

// One free-text address suggestion with its position.
struct AddressAutocompleteDto {
    std::optional<QString> formattedAddress;
    std::optional<double> latitude;
    std::optional<double> longitude;

    static AddressAutocompleteDto fromJson(const Json& json);
    bool operator==(const AddressAutocompleteDto&) const = default;
};
