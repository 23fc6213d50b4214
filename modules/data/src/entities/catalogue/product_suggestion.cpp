#include "data/entities/catalogue/product_suggestion.h"

#include "catalogue_fields.h"
#include "data/store/box.h"

namespace {

QString productSuggestionKey(const ProductSuggestion& suggestion) {
    return ProductSuggestion::makeCompositeId(suggestion);
}

const entity_table::Table<ProductSuggestion>& productSuggestionTable() {
    using store::PropertyFlags::kHashIndex;
    using store::PropertyFlags::kObjectId;
    using store::PropertyFlags::kStringKey;
    using store::PropertyFlags::kValueIndex;
    using S = ProductSuggestion;
    static const entity_table::Table<S> table(
        "ProductSuggestion",
        {
            TABLE_FIELD(S, id, nullptr).store(1, 1345063562003348311ULL, kObjectId),
            catalogue_fields::keyRow<&S::compositeId, &productSuggestionKey>(
                "compositeId", 2, 3309857525054237573ULL, kStringKey),
            TABLE_FIELD(S, sourceProductId, nullptr).store(3, 326909012270648977ULL, kValueIndex),
            TABLE_FIELD(S, suggestedProductId, nullptr).store(4, 5135862050778126116ULL),
            TABLE_FIELD(S, type, nullptr).store(5, 9028514746500879772ULL, kHashIndex),
        });
    return table;
}

}  // namespace

ProductSuggestion::ProductSuggestion(std::int64_t source, std::int64_t suggested, QString kind)
    : sourceProductId(source), suggestedProductId(suggested), type(std::move(kind)) {
    compositeId = makeCompositeId(*this);
}

QString ProductSuggestion::makeCompositeId(const ProductSuggestion& s) {
    return s.type + QLatin1Char('-') + QString::number(s.sourceProductId) + QLatin1Char('-') +
           QString::number(s.suggestedProductId);
}

bool operator==(const ProductSuggestion& a, const ProductSuggestion& b) {
    return productSuggestionTable().equal(a, b);
}

const store::EntityDef<ProductSuggestion>& ProductSuggestion::storeEntity() {
    static const store::EntityDef<ProductSuggestion> def{
        "ProductSuggestion", 64, productSuggestionTable().storeFields(), {}};
    return def;
}
