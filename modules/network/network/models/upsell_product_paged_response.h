#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One suggested product: "suggested_id", or "product_id" when that is missing or null.
struct UpsellProductSuggestionResponse {
    std::optional<std::int64_t> suggestedId;

    static UpsellProductSuggestionResponse fromJson(const Json& json);

    bool operator==(const UpsellProductSuggestionResponse&) const = default;
};

// The suggestions for one source product.
struct UpsellProductItemResponse {
    std::optional<QString> modelType;
    std::optional<std::int64_t> productId;
    QList<UpsellProductSuggestionResponse> suggestions;

    static UpsellProductItemResponse fromJson(const Json& json);

    bool operator==(const UpsellProductItemResponse&) const = default;
};

// One page of upsell suggestions.
struct UpsellProductPagedResponse {
    QList<UpsellProductItemResponse> items;
    std::int64_t totalPages = 0;
    std::int64_t currentPage = 0;

    static UpsellProductPagedResponse fromJson(const Json& json);
    bool isLastPage() const { return currentPage >= totalPages; }

    bool operator==(const UpsellProductPagedResponse&) const = default;
};
