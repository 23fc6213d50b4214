#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// A money fund named by the shop options (fund setup, funds checked at shift close).
struct FundsDto {
    std::optional<std::int64_t> id;
    std::optional<QString> name;

    static FundsDto fromJson(const Json& map);
    bool operator==(const FundsDto&) const = default;
};
