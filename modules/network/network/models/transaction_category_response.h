#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One voucher category. Reading fails (ModelParseError) without "id", "name" or "type".
struct TransactionCategoryResponse {
    std::int64_t id{};
    QString name;
    std::int64_t type{};
    std::optional<QString> children;

    static TransactionCategoryResponse fromJson(const Json& json);

    bool operator==(const TransactionCategoryResponse&) const = default;
};
