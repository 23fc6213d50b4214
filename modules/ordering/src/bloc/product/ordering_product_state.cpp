#include "ordering/product/ordering_product_state.h"

#include <algorithm>
#include <unordered_set>

#include "data/entities/catalogue/product_option_group.h"
#include "data/entities/catalogue/product_option_item.h"
#include "ordering/product/grid_price_rules.h"

namespace {

std::optional<std::int64_t> productStatePolicyId(const std::optional<CommissionDetail>& policy) {
    return policy ? policy->commisisionMasterId : std::nullopt;
}

std::vector<std::optional<std::int64_t>> productStatePolicyIds(
    const std::vector<CommissionDetail>& policies) {
    std::vector<std::optional<std::int64_t>> out;
    out.reserve(policies.size());
    for (const CommissionDetail& p : policies) out.push_back(p.commisisionMasterId);
    return out;
}

std::vector<std::optional<std::int64_t>> productStatePromotionIds(
    const std::vector<Promotion>& promotions) {
    std::vector<std::optional<std::int64_t>> out;
    out.reserve(promotions.size());
    for (const Promotion& p : promotions) out.push_back(p.promotionId);
    return out;
}

bool productStateTabVisible(const std::optional<QSet<QString>>& visible,
                            const std::optional<QString>& value) {
    return !visible || !value || visible->contains(*value);
}

}  // namespace

ProductOrMenu ProductOrMenu::ofProduct(Product product) {
    ProductOrMenu out;
    out.product = std::move(product);
    return out;
}

ProductOrMenu ProductOrMenu::ofMenu(Menu menu) {
    ProductOrMenu out;
    out.menu = std::move(menu);
    return out;
}

std::vector<ProductOrMenu> ProductOrMenu::fromProducts(const std::vector<Product>& products) {
    std::vector<ProductOrMenu> out;
    out.reserve(products.size());
    for (const Product& p : products) out.push_back(ofProduct(p));
    return out;
}

std::vector<ProductOrMenu> ProductOrMenu::fromMenus(const std::vector<Menu>& menus) {
    std::vector<ProductOrMenu> out;
    out.reserve(menus.size());
    for (const Menu& m : menus) out.push_back(ofMenu(m));
    return out;
}

bool operator==(const ProductOrMenu& a, const ProductOrMenu& b) {
    return a.product == b.product && a.menu == b.menu;
}

std::optional<QString> OrderingProductState::selectedTabValue() const {
    if (tabIndex < 0 || tabIndex >= allTabs.size()) return std::nullopt;
    return allTabs[tabIndex].id;
}

OrderingProductState OrderingProductState::copyWith(Changes c) const {
    OrderingProductState out = *this;
    if (c.activeSpcbPromotions) out.activeSpcbPromotions = std::move(*c.activeSpcbPromotions);
    if (c.allTabs) out.allTabs = std::move(*c.allTabs);
    if (c.currChannelPolicies) out.currChannelPolicies = std::move(*c.currChannelPolicies);
    if (c.isFull) out.isFull = *c.isFull;
    if (c.items) out.items = std::move(*c.items);
    if (c.mapQuantity) out.mapQuantity = std::move(*c.mapQuantity);
    if (c.menuBackStack) out.menuBackStack = std::move(*c.menuBackStack);
    if (c.refreshCompleted) out.refreshCompleted = *c.refreshCompleted;
    if (c.saleChannel) out.saleChannel = std::move(*c.saleChannel);
    if (c.spcbDisabled) out.spcbDisabled = *c.spcbDisabled;
    if (c.tabIndex) out.tabIndex = *c.tabIndex;
    out.rebuildItems = c.rebuildItems;
    out.rebuildTabs = c.rebuildTabs;
    out.needLoadItems = c.needLoadProducts;
    if (c.policy) {
        const std::optional<QString> selected = out.selectedTabValue();
        const bool wasVisible = productStateTabVisible(visibleTabIds, selected);
        out.policy = std::move(c.policy->value);
        out.visibleTabIds = GridPriceRules::visibleTabIds(out.policy, out.useMenu);
        if (wasVisible && !productStateTabVisible(out.visibleTabIds, selected)) {
            out.tabIndex = 0;
            out.needLoadItems = true;
        }
    }
    return out;
}

std::vector<std::int64_t> OrderingProductState::extractProductIds() const {
    std::vector<std::int64_t> out;
    std::unordered_set<std::int64_t> seen;
    const auto add = [&](std::int64_t id) {
        if (seen.insert(id).second) out.push_back(id);
    };
    for (const ProductOrMenu& entry : items) {
        if (!entry.product || !entry.product->productId) continue;
        const Product& product = *entry.product;
        add(*product.productId);
        const auto& groups =
            product.productType == 5 ? product.comboGroups.items() : product.optionGroups.items();
        for (const ProductOptionGroup& group : groups) {
            for (const ProductOptionItem& item : group.products.items()) {
                if (item.productId != 0) add(item.productId);
            }
        }
    }
    return out;
}

bool operator==(const OrderingProductState& a, const OrderingProductState& b) {
    return a.isInited == b.isInited && a.rebuildTabs == b.rebuildTabs &&
           a.rebuildItems == b.rebuildItems && a.useMenu == b.useMenu &&
           a.customSort == b.customSort && a.allTabs == b.allTabs && a.tabIndex == b.tabIndex &&
           a.visibleTabIds == b.visibleTabIds && a.items == b.items &&
           a.mapQuantity == b.mapQuantity && a.needLoadItems == b.needLoadItems &&
           a.refreshCompleted == b.refreshCompleted && a.menuBackStack == b.menuBackStack &&
           a.allSaleChannels == b.allSaleChannels && a.saleChannel == b.saleChannel &&
           productStatePolicyIds(a.allRetailPolicies) == productStatePolicyIds(b.allRetailPolicies) &&
           productStatePolicyIds(a.allChannelPolicies) ==
               productStatePolicyIds(b.allChannelPolicies) &&
           productStatePolicyIds(a.currChannelPolicies) ==
               productStatePolicyIds(b.currChannelPolicies) &&
           productStatePolicyId(a.policy) == productStatePolicyId(b.policy) &&
           a.policy.has_value() == b.policy.has_value() &&
           a.canChangePolicy == b.canChangePolicy &&
           productStatePromotionIds(a.activeSpcbPromotions) ==
               productStatePromotionIds(b.activeSpcbPromotions) &&
           a.spcbDisabled == b.spcbDisabled && a.showQuickAdd == b.showQuickAdd &&
           a.displayAsList == b.displayAsList && a.isFull == b.isFull &&
           a.showStock == b.showStock;
}
