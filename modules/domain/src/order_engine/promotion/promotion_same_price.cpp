#include <memory>

#include "data/catalogue/load_products_param.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/unit_product.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "domain/product_use_case.h"

namespace {

Product samePricePriced(const Product& product, const FoodPromotionDto& entry,
                        const Promotion& promotion, double price) {
    Product copy = product.clone(true);
    std::vector<UnitProduct> units = copy.units.items();
    for (UnitProduct& unit : units) {
        const bool listed = std::any_of(
            entry.unitMasterIds.begin(), entry.unitMasterIds.end(),
            [&](const UnitPromotionDto& u) { return u.id && u.id == unit.unitId; });
        if (!listed) continue;
        unit.originalPrice = unit.price;
        unit.price = price;
        if (unit.sellFlg == 1) copy.price = price;
    }
    copy.units.set(std::move(units));
    copy.promotion = std::make_shared<const Promotion>(promotion.clone());
    return copy;
}

}  // namespace

std::vector<Product> PromotionHelper::applyPromotionSamePrice(const std::vector<Product>& products,
                                                              const Promotion& promotion) {
    std::vector<Product> result = products;
    const std::int64_t category =
        result.empty() ? 0 : result.front().productCategoryId.value_or(0);
    const double price = PromotionExt::value(promotion);
    for (const auto& detail : promotion.promotionDetail) {
        if (!detail) continue;
        for (const FoodPromotionDto& entry : detail->foodsList()) {
            if (entry.isCategory.value_or(false) && entry.foodId == category) {
                for (Product& product : result)
                    product = samePricePriced(product, entry, promotion, price);
                continue;
            }
            for (Product& product : result) {
                if (entry.foodId && product.productId == entry.foodId) {
                    product = samePricePriced(product, entry, promotion, price);
                    break;
                }
            }
        }
    }
    return result;
}

std::vector<Product> PromotionHelper::applyPromotionCombo(const Promotion& promotion,
                                                         const ProductLookup& loadProducts) {
    std::vector<Product> result;
    const auto attached = std::make_shared<const Promotion>(promotion.clone());
    for (const auto& detail : promotion.promotionDetail) {
        if (!detail) continue;
        LoadProductsParam param;
        param.productIds = std::vector<std::int64_t>{detail->comboProductMasterId.value_or(0)};
        std::vector<Product> found = loadProducts(param);
        if (found.empty()) continue;
        Product product = std::move(found.front());
        product.promotion = attached;
        result.push_back(std::move(product));
    }
    return result;
}

std::vector<Product> PromotionHelper::applyPromotionCombo(const Promotion& promotion,
                                                         ProductUseCase& products) {
    return applyPromotionCombo(promotion, [&products](const LoadProductsParam& param) {
        return products.loadProducts(param);
    });
}
