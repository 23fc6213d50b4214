#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// A currency that the shop can use.
struct CurrencyUnitResponse {
    std::optional<QString> unit;  // the symbol
    std::optional<bool> left;     // the symbol stands left of the amount
    std::optional<QString> name;
    std::optional<QString> iso;
    std::optional<QList<double>> denominations;  // the notes and coins

    static CurrencyUnitResponse fromJson(const Json& json);

    bool operator==(const CurrencyUnitResponse&) const = default;
};
