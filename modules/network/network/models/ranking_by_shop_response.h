#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One branch of the branch ranking report.
struct RankingByShopResponse {
    std::int64_t id = 0;
    QString name;
    double value = 0.0;

    static RankingByShopResponse fromJson(const Json& json);
    static RankingByShopResponse fromMap(const Json& json) { return fromJson(json); }

    bool operator==(const RankingByShopResponse&) const = default;
};
