#pragma once

#include <QString>
#include <cstdint>
#include <optional>


namespace store {
template <class E>
struct EntityDef;
}

// A shop record that the store's schema declares (entity 5, keyed by `shopId`) and that no
// operation writes or reads. `token` would be an access token: whatever comes to store rows
// here must keep it protected, as the branch list does.
struct Branch {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<QString> name;
    std::optional<QString> token;
    std::optional<QString> shopLogoImage;
    std::optional<QString> address;
    std::optional<QString> tel;
    // Declared by the store's schema for this entity; no operation reads or writes it.
    std::optional<QString> spareText;

    friend bool operator==(const Branch& a, const Branch& b);
    static const store::EntityDef<Branch>& storeEntity();
};
