#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One integration of the shop with a partner service.
struct IntegrationResponse {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<std::int64_t> categoryId;
    std::optional<QString> logoUrl;
    std::optional<QString> description;
    std::optional<std::int64_t> authenticationType;
    std::optional<std::int64_t> status;
    std::optional<QString> partnerShopId;
    std::optional<QList<QString>> partnerShopIds;
    std::optional<Json>
        options;  // the integration's options as sent; the integration services read them
    std::optional<QString> clientName;
    std::optional<bool> isSaleChannel;

    static IntegrationResponse fromJson(const Json& json);

    bool operator==(const IntegrationResponse&) const = default;
};
