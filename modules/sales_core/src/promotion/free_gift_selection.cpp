#include "sales_core/promotion/free_gift_selection.h"

#include <algorithm>

#include "data/catalogue/load_products_param.h"
#include "data/entities/catalogue/food_promotion_dto.h"

namespace {

std::int64_t freeGiftIdOf(const Product& product) {
    return product.productId.value_or(0);
}

}  // namespace

FreeGiftSelection FreeGiftSelection::load(const Promotion& promotion, double maxTotalQuantity,
                                          const std::vector<OrderItem>& giftLines,
                                          const ProductLookup& loadProducts,
                                          const MaxSelectableQuantities& stock) {
    FreeGiftSelection s;
    s.maxTotal_ = std::max(maxTotalQuantity, 0.0);
    for (const auto& detail : promotion.promotionDetail.items()) {
        if (!detail) continue;
        for (const FoodPromotionDto& entry : detail->foods2List()) {
            if (!entry.foodId) continue;
            std::vector<std::int64_t> unitIds;
            for (const UnitPromotionDto& unit : entry.unitMasterIds) {
                if (unit.id) unitIds.push_back(*unit.id);
            }
            LoadProductsParam param;
            if (entry.isCategory.value_or(false)) {
                param.categoryId = entry.foodId;
                param.unitIds = unitIds;
                param.offset = 0;  // the limit of 50 holds only with an offset
                param.limit = 50;
            } else {
                param.productIds = std::vector<std::int64_t>{*entry.foodId};
            }
            std::vector<Product> found = loadProducts ? loadProducts(param) : std::vector<Product>{};
            if (!entry.isCategory.value_or(false) && found.size() > 1) found.resize(1);
            for (Product& product : found) {
                if (!product.productId) continue;
                const std::int64_t id = *product.productId;
                s.limits_[id] = entry.amount2.value_or(0) * s.maxTotal_;
                s.allowedUnits_[id] = std::set<std::int64_t>(unitIds.begin(), unitIds.end());
                s.products_.push_back(std::move(product));
            }
        }
    }
    for (const OrderItem& line : giftLines) {
        const auto listed = std::find_if(s.products_.begin(), s.products_.end(),
                                         [&](const Product& p) { return p.productId == line.productId; });
        if (listed != s.products_.end())
            s.selected_.push_back({*listed, OrderItemSpec::fromOrderItem(line)});
    }
    if (stock) {
        std::vector<std::int64_t> ids;
        for (const Product& p : s.products_) ids.push_back(freeGiftIdOf(p));
        const std::map<std::int64_t, std::optional<double>> answer = stock(ids);
        for (std::int64_t id : ids) {
            const auto it = answer.find(id);
            s.stocks_[id] = it == answer.end() ? std::nullopt : it->second;
        }
    }
    return s;
}

double FreeGiftSelection::chosenTotal() const {
    double total = 0;
    for (const FreeGiftChoice& c : selected_) total += c.setup.quantity;
    return total;
}

double FreeGiftSelection::chosenOf(std::int64_t productId) const {
    double total = 0;
    for (const FreeGiftChoice& c : selected_) {
        if (freeGiftIdOf(c.product) == productId) total += c.setup.quantity;
    }
    return total;
}

double FreeGiftSelection::limitOf(std::int64_t productId) const {
    const auto it = limits_.find(productId);
    return it == limits_.end() ? maxTotal_ : it->second;
}

double FreeGiftSelection::remainingOf(std::int64_t productId) const {
    const double ownLeft = limitOf(productId) - chosenOf(productId);
    const double promotionLeft = maxTotal_ - chosenTotal();
    return std::max(0.0, std::min(ownLeft, promotionLeft));
}

std::optional<double> FreeGiftSelection::stockOf(std::int64_t productId) const {
    const auto it = stocks_.find(productId);
    return it == stocks_.end() ? std::nullopt : it->second;
}

bool FreeGiftSelection::isOutOfStock(const Product& product) const {
    const std::optional<double> stock = stockOf(freeGiftIdOf(product));
    return product.allowOverselling != 1 && stock && *stock <= 0;
}

bool FreeGiftSelection::showsStock(const Product& product) const {
    const std::optional<double> stock = stockOf(freeGiftIdOf(product));
    if (!stock) return false;
    return product.allowOverselling == 1 ? *stock != 0 : *stock > 0;
}

double FreeGiftSelection::stockLeft(const Product& product) const {
    const std::int64_t id = freeGiftIdOf(product);
    return stockOf(id).value_or(0) - chosenOf(id);
}

const std::set<std::int64_t>& FreeGiftSelection::allowedUnitsOf(std::int64_t productId) const {
    static const std::set<std::int64_t> none;
    const auto it = allowedUnits_.find(productId);
    return it == allowedUnits_.end() ? none : it->second;
}

FreeGiftSelection::Tap FreeGiftSelection::tap(const Product& product) {
    if (isOutOfStock(product)) return Tap::outOfStock;
    const std::int64_t id = freeGiftIdOf(product);
    const std::optional<double> stock = stockOf(id);
    if (product.allowOverselling != 1 && stock && *stock <= chosenOf(id)) return Tap::notEnoughStock;
    return increase(product);
}

FreeGiftSelection::Tap FreeGiftSelection::increase(const Product& product) {
    const std::int64_t id = freeGiftIdOf(product);
    if (remainingOf(id) <= 0) return Tap::nothingLeft;
    if (product.needConfig()) return Tap::needsConfig;
    for (FreeGiftChoice& c : selected_) {
        if (freeGiftIdOf(c.product) == id) {
            c.setup.quantity += 1;
            return Tap::added;
        }
    }
    OrderItemSpec setup = OrderItemSpec::initProduct(product);
    if (!setup.unitId) {
        const std::set<std::int64_t>& allowed = allowedUnitsOf(id);
        for (const UnitProduct& unit : product.units.items()) {
            if (unit.unitId && allowed.count(*unit.unitId)) {
                setup.unitId = unit.unitId;
                break;
            }
        }
    }
    setup.quantity = 1;
    selected_.push_back({product, std::move(setup)});
    return Tap::added;
}

void FreeGiftSelection::addConfigured(const Product& product, OrderItemSpec setup) {
    const std::int64_t id = freeGiftIdOf(product);
    // The configuration page was opened with what remained; it cannot have grown since.
    setup.quantity = std::min(setup.quantity, remainingOf(id));
    if (setup.quantity <= 0) return;
    for (FreeGiftChoice& c : selected_) {
        if (freeGiftIdOf(c.product) == id && c.setup.equals(setup, true)) {
            c.setup.quantity += setup.quantity;
            return;
        }
    }
    selected_.push_back({product, std::move(setup)});
}

void FreeGiftSelection::decrease(const Product& product) {
    const std::int64_t id = freeGiftIdOf(product);
    for (auto it = selected_.rbegin(); it != selected_.rend(); ++it) {
        if (freeGiftIdOf(it->product) != id) continue;
        if (it->setup.quantity > 1) {
            it->setup.quantity -= 1;
        } else {
            selected_.erase(std::next(it).base());
        }
        return;
    }
}
