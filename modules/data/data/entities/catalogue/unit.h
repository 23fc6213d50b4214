#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

// A unit of measure of the shop (products' units and services' time blocks). Store entity 43,
// keyed by `unitId` (replace on conflict). Every field but the row id may be empty.
struct Unit {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> unitId;
    std::optional<std::int64_t> shopId;
    std::optional<QString> unitname;
    std::optional<std::int64_t> unitType;
    std::optional<std::int64_t> unitMasterRootId;
    std::optional<std::int64_t> unitValue;
    std::optional<std::int64_t> unitTime;
    std::optional<QString> unitCode;

    // From one object of "/api/getListUnit" or "/api/newUnit"; id and shop stay empty.
    static Unit fromResponse(const Json& map);

    friend bool operator==(const Unit& a, const Unit& b);
    static const store::EntityDef<Unit>& storeEntity();
};
