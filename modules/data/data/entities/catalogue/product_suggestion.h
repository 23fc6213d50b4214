#pragma once

#include <QString>
#include <cstdint>

namespace store {
template <class E>
struct EntityDef;
}

// A product the server suggests offering with another one. Store entity 64, keyed by
// `compositeId` (type "-" source product "-" suggested product; replace on conflict), so the
// same suggestion downloaded twice is stored once.
struct ProductSuggestion {
    std::int64_t id = 0;
    mutable QString compositeId;
    std::int64_t sourceProductId = 0;
    std::int64_t suggestedProductId = 0;
    QString type;

    ProductSuggestion() = default;
    ProductSuggestion(std::int64_t sourceProductId, std::int64_t suggestedProductId, QString type);

    static QString makeCompositeId(const ProductSuggestion& suggestion);

    friend bool operator==(const ProductSuggestion& a, const ProductSuggestion& b);
    static const store::EntityDef<ProductSuggestion>& storeEntity();
};
