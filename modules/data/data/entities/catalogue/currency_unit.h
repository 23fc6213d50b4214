#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

// One currency of the server's list. Store entity 63, no key of its own: two currencies with
// the same `unit` text can both be stored.
struct CurrencyUnit {
    std::optional<std::int64_t> id;
    std::optional<QString> unit;
    std::optional<bool> left;
    std::optional<QString> name;
    std::optional<QString> iso;
    // The cash denominations as a JSON array of numbers, in the server's order.
    std::optional<QString> denominationsJson;

    // From one item of the currency list; "denominations" may be an array, the JSON text of one
    // or a comma-separated text.
    static CurrencyUnit fromResponse(const Json& map);
    // The denominations in stored order. A damaged text (not an array of numbers) gives the
    // numbers it does hold and skips the rest; one that does not decode gives none.
    QList<double> denominations() const;

    friend bool operator==(const CurrencyUnit& a, const CurrencyUnit& b);
    static const store::EntityDef<CurrencyUnit>& storeEntity();
};
