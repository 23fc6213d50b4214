#include "data/catalogue/load_products_param.h"

#include "common/utils/text_helpers.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/unit_product.h"

using store::P;

store::Condition LoadProductsParam::notSerialTracked() {
    return P<&Product::inventoryTrackingType>.isNull() ||
           P<&Product::inventoryTrackingType>.notOneOf(
               {QStringLiteral("serial"), QStringLiteral("batch_serial")});
}

QString LoadProductsParam::foldKeyword(const QString& keyword) {
    const QString folded =
        CommonFunc::removeDiacritics(keyword.normalized(QString::NormalizationForm_C));
    // An empty keyword matches every product; a null text would bind as SQL NULL and match none.
    return folded.isNull() ? QStringLiteral("") : folded;
}

store::Condition LoadProductsParam::getCondition() const {
    store::Condition condition;
    if (categoryId) condition = condition && P<&Product::productCategoryId>.equals(*categoryId);
    if (productIds) condition = condition && P<&Product::productId>.oneOf(*productIds);
    if (productType && !productType->empty()) {
        condition = condition && P<&Product::productType>.oneOf(*productType);
    }
    if (hasProductBarcode) {
        condition = condition && (P<&Product::productBarcode>.notNull() &&
                                  P<&Product::productBarcode>.notEquals(QString()));
    }
    if (searchKeyword) {
        const QString keyword = foldKeyword(*searchKeyword);
        condition = condition && (P<&Product::productNameNoDiacritics>.contains(keyword, false) ||
                                  P<&Product::productCode>.contains(keyword, false) ||
                                  P<&Product::productBarcode>.contains(keyword, false));
    }
    if (resellerFlg) condition = condition && P<&Product::resellerFlg>.equals(*resellerFlg);
    if (likeFlg) condition = condition && P<&Product::likeFlg>.equals(*likeFlg);
    if (excludeSerialTrackingTypes) condition = condition && notSerialTracked();
    return condition && (P<&Product::topupFlg>.isNull() || P<&Product::topupFlg>.equals(0));
}

std::optional<store::Condition> LoadProductsParam::getUnitCondition() const {
    if (!unitIds || unitIds->empty()) return std::nullopt;
    return P<&UnitProduct::unitId>.oneOf(*unitIds);
}
