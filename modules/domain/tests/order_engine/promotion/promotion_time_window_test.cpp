// The product grid's time-window offers: same-price repricing and the combo product list.

#include <gtest/gtest.h>

#include "data/catalogue/load_products_param.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/unit_product.h"
#include "promotion_fakes.h"

namespace {

std::shared_ptr<const PromotionDetail> comboRule(std::optional<std::int64_t> productId) {
    auto detail = std::make_shared<PromotionDetail>();
    detail->comboProductMasterId = productId;
    return detail;
}

Product comboProduct(std::int64_t id) {
    Product p;
    p.productId = id;
    p.productName = QStringLiteral("Combo %1").arg(id);
    return p;
}

}  // namespace

TEST(PromotionTimeWindowTest, ComboListsTheCatalogueProductsOfItsDetailsInOrderCarryingThePromotion) {
    Promotion combo = promo(7, 0, QStringLiteral("99000"));
    // 31 and 12 exist; 404 is gone from the catalogue; a detail without a product asks for 0.
    combo.promotionDetail = {comboRule(31), comboRule(404), comboRule(std::nullopt), comboRule(12)};
    std::vector<std::vector<std::int64_t>> asked;
    const auto lookup = [&](const LoadProductsParam& param) {
        asked.push_back(param.productIds.value_or(std::vector<std::int64_t>{}));
        const std::int64_t id = asked.back().empty() ? -1 : asked.back().front();
        return id == 31 || id == 12 ? std::vector<Product>{comboProduct(id)} : std::vector<Product>{};
    };
    const std::vector<Product> products = PromotionHelper::applyPromotionCombo(combo, lookup);
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].productId, 31);
    EXPECT_EQ(products[1].productId, 12);
    for (const Product& p : products) {
        ASSERT_TRUE(p.promotion);
        EXPECT_EQ(p.promotion->promotionId, 7);
    }
    EXPECT_EQ(asked, (std::vector<std::vector<std::int64_t>>{{31}, {404}, {0}, {12}}));
}
