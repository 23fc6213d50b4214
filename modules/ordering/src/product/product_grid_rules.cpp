#include "ordering/product/product_grid_rules.h"

#include <algorithm>
#include <cmath>

#include "common/utils/number_format_utils.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/promotion/promotion.h"
#include "data/entities/promotion/promotion_ext.h"
#include "resources/s.h"

namespace {

QString gridNumber(double value) {
    return NumberFormatUtils::format(value, NumberFormatOptions{false, false, false});
}

bool gridIsSpcb(const Promotion& promotion) {
    const auto type = PromotionExt::promotionTypeEnum(promotion);
    return type == PromotionTypeEnum::samePrice || type == PromotionTypeEnum::combo;
}

}  // namespace

bool ProductEntryLook::outOfStock() const {
    return !allowOverselling && stock && *stock <= 0;
}

bool ProductEntryLook::stockLineVisible() const {
    if (!stock) return false;
    return allowOverselling ? *stock != 0 : *stock > 0;
}

QString ProductEntryLook::stockText() const {
    return S::current().still() + QStringLiteral(": ") +
           gridNumber(stock.value_or(0) - selectedQuantity.value_or(0));
}

QString ProductEntryLook::badgeText() const {
    return gridNumber(quantity) + QLatin1Char('x');
}

bool ProductEntryLook::beyondStock() const {
    return !allowOverselling && stock && selectedQuantity && *stock <= *selectedQuantity;
}

int ProductGridRules::crossAxisCount(double width, bool tablet,
                                     std::optional<std::int64_t> maxProductPerRow) {
    if (!tablet) return 2;
    if (maxProductPerRow && *maxProductPerRow > 1) return int(*maxProductPerRow);
    if (width <= 350) return 2;
    if (width <= 490) return 3;
    if (width <= 630) return 4;
    if (width <= 770) return 5;
    return 6;
}

double ProductGridRules::cellRatio(double width, int columns) {
    const double cell = (width - (columns - 1) * 10.0) / columns;
    return cell / (cell + 103.0);
}

bool ProductGridRules::isBottom(double offset, double maxExtent) {
    return offset >= maxExtent - 1.0;
}

bool ProductGridRules::promotionConflict(const Product& product,
                                         const std::vector<Promotion>& applied) {
    if (!product.promotion || !gridIsSpcb(*product.promotion)) return false;
    return std::any_of(applied.begin(), applied.end(), [](const Promotion& promotion) {
        return !gridIsSpcb(promotion) && promotion.allowApplyConcurrentFlg == 0;
    });
}

std::optional<double> ProductGridRules::struckPrice(const Product& product) {
    if (!product.promotion ||
        PromotionExt::promotionTypeEnum(*product.promotion) != PromotionTypeEnum::samePrice)
        return std::nullopt;
    for (const UnitProduct& unit : product.units) {
        if (!isNotNullOrZero(unit.originalPrice)) continue;
        if (unit.sellFlg == 1) return unit.originalPrice;
        return std::nullopt;
    }
    return std::nullopt;
}
