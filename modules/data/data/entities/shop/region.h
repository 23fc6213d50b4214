#pragma once

#include <QString>
#include <cstdint>
#include <optional>


namespace store {
template <class E>
struct EntityDef;
}

// A region (province) record that the store's schema declares (entity 30, keyed by `regionId`)
// and that no operation writes or reads.
struct Region {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> regionId;
    std::optional<QString> name;
    std::optional<QString> slug;
    std::optional<std::int64_t> countryId;
    std::optional<QString> countryCode;
    std::optional<QString> countryName;
    std::optional<QString> wikiDataCountryId;
    std::optional<QString> fipsCode;
    std::optional<QString> isoCode;
    std::optional<QString> wikiDataId;

    friend bool operator==(const Region& a, const Region& b);
    static const store::EntityDef<Region>& storeEntity();
};
