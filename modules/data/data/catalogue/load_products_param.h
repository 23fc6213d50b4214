#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "data/store/condition.h"

// What a product list asks of the local catalogue: filters, order and page. Immutable; each call
// of condition() or unitCondition() builds a new condition, so one param serves many queries.
// Every value a caller gives (keywords, barcodes) ends up as a bound parameter and is compared
// literally: "%" and "_" in a keyword are plain characters.
struct LoadProductsParam {
    std::optional<std::int64_t> categoryId;
    // Applies whenever given, also when empty (then nothing matches).
    std::optional<std::vector<std::int64_t>> productIds;
    // Applies only when given and not empty.
    std::optional<std::vector<std::int64_t>> productType;
    // Given at all (true or false alike): only products with a non-empty barcode.
    std::optional<bool> hasProductBarcode;
    std::optional<QString> searchKeyword;
    std::optional<std::int64_t> resellerFlg;
    // Applies only when given and not empty: some unit of the product has one of these ids.
    std::optional<std::vector<std::int64_t>> unitIds;
    std::optional<std::int64_t> likeFlg;
    bool excludeSerialTrackingTypes = false;
    // true: display order; false: by name.
    bool sort = true;
    // Takes effect only together with offset.
    int limit = 50;
    std::optional<int> offset;

    // The condition on products. Never empty: top-up products are always left out.
    store::Condition getCondition() const;
    // The condition on the products' units, or none.
    std::optional<store::Condition> getUnitCondition() const;

    // The keyword as the accent-free names are compared with it: composed first (so input typed
    // with combining accents folds like precomposed input), then without Vietnamese diacritics.
    // Letter case, spaces and every other character stay.
    static QString foldKeyword(const QString& keyword);
    // Products tracked by serial number.
    static store::Condition notSerialTracked();
};
