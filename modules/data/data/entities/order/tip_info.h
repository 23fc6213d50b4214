#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

// One staff member's tip on a whole order; the order keeps the list as JSON text in `tip` and
// its sum in `tipPrice`.
struct TipInfo {
    std::optional<std::int64_t> staffId;
    std::optional<QString> staffName;
    std::optional<std::int64_t> staffGroupId;
    std::optional<double> tipPercent;
    std::optional<double> tipPrice;

    static TipInfo fromJson(const Json& map);
    // The five keys in order, nulls included.
    Json toJson() const;
    friend bool operator==(const TipInfo&, const TipInfo&);
};
