#include "select_product/select_product_utils.h"

#include <algorithm>

#include "common/controls/dialogs/view_utils.h"
#include "common/enums/enum_table.h"
#include "common/enums/tax_promotion_enums.h"
#include "data/entities/catalogue/product.h"
#include "resources/s.h"

namespace {

// Rounding noise of summed quantities (0.1 + 0.2) must not refuse an item that fits exactly.
constexpr double kSelectStockTolerance = 1e-9;

const UnitProduct* selectStockUnit(const Product& product, std::optional<std::int64_t> unitId) {
    if (!unitId) return nullptr;
    for (const UnitProduct& unit : product.units) {
        if (unit.unitId == unitId) return &unit;
    }
    return nullptr;
}

double selectStockExchange(const UnitProduct* unit) {
    return unit ? unit->exchangeOrOne() : 1.0;
}

}  // namespace

std::optional<double> SelectProductUtils::getRemainQuantity(const StockMap& stock,
                                                            std::optional<std::int64_t> productId,
                                                            std::optional<double> unitExchange) {
    if (!productId) return std::nullopt;
    const auto it = stock.find(*productId);
    if (it == stock.end() || !it->second) return std::nullopt;
    const double exchange = unitExchange.value_or(1);
    // A unit without a factor (or a zero one) holds one base unit; dividing by 0 would show
    // an infinite stock.
    return *it->second / (exchange == 0 ? 1.0 : exchange);
}

bool SelectProductUtils::validateStock(const StockLookup& stockLookup, const Product& product,
                                       const OrderItemSpec& setup,
                                       const std::optional<OrderItemSpec>& oldSetup,
                                       const ErrorSink& showError) {
    const auto fail = [&](const QString& message) {
        if (showError) {
            showError(message);
        } else {
            ViewUtils::showToastError(message);
        }
        return false;
    };
    if (product.productType == 5) {
        for (const ProductOptionGroup& group : product.comboGroups) {
            if (enumFromId<ToppingChooseType>(group.selectType) != ToppingChooseType::one) continue;
            const bool chosen =
                std::any_of(setup.options.begin(), setup.options.end(), [&](const auto& option) {
                    return option.groupId.value_or(QString()) == group.groupLocalId;
                });
            if (!chosen) return fail(S::current().groupNotSelected(group.title));
        }
    }
    if (!stockLookup) return true;

    std::vector<std::int64_t> ids{product.productId.value_or(0)};
    for (const ProductOptionItem& option : setup.options) {
        if (std::find(ids.begin(), ids.end(), option.productId) == ids.end())
            ids.push_back(option.productId);
    }
    const StockMap stock = stockLookup(ids);

    const UnitProduct* unit = selectStockUnit(product, setup.unitId);
    const UnitProduct* oldUnit = oldSetup ? selectStockUnit(product, oldSetup->unitId) : nullptr;
    const double added = setup.quantity * selectStockExchange(unit) -
                         (oldSetup ? oldSetup->quantity * selectStockExchange(oldUnit) : 0.0);
    const std::optional<double> remaining =
        getRemainQuantity(stock, product.productId, std::nullopt);
    if (remaining && *remaining < added - kSelectStockTolerance) {
        const QString unitName = unit ? unit->unitName.value_or(QString()) : QString();
        return fail(S::current().notEnoughStockNamed(product.translatedName() +
                                                     QStringLiteral(" - ") + unitName));
    }

    // Base units each option product needs more than before, in the order first met.
    std::vector<std::pair<const ProductOptionItem*, double>> needs;
    const double oldItemQuantity = oldSetup ? oldSetup->quantity : 0.0;
    for (const ProductOptionItem& option : setup.options) {
        double oldOptionQuantity = 0;
        if (oldSetup) {
            for (const ProductOptionItem& old : oldSetup->options) {
                if (old.localId == option.localId) {
                    oldOptionQuantity = old.quantity;
                    break;
                }
            }
        }
        const double need = (option.quantity * setup.quantity -
                             oldOptionQuantity * oldItemQuantity) *
                            option.unitExchange.value_or(1);
        const auto same = std::find_if(needs.begin(), needs.end(), [&](const auto& entry) {
            return entry.first->productId == option.productId;
        });
        if (same == needs.end()) {
            needs.emplace_back(&option, need);
        } else {
            same->second += need;
        }
    }
    for (const auto& [option, need] : needs) {
        const auto it = stock.find(option->productId);
        if (it == stock.end() || !it->second) continue;
        if (need > *it->second + kSelectStockTolerance)
            return fail(S::current().notEnoughStockNamed(option->name));
    }
    return true;
}

bool SelectProductUtils::validateBasket(const StockLookup& stockLookup,
                                        const std::vector<std::pair<Product, OrderItemSpec>>& basket,
                                        const ErrorSink& showError) {
    // Base units the entries already checked take, per product id.
    std::map<std::int64_t, double> taken;
    for (const auto& [product, setup] : basket) {
        StockLookup remaining;
        if (stockLookup) {
            remaining = [&stockLookup, &taken](const std::vector<std::int64_t>& ids) {
                StockMap stock = stockLookup(ids);
                for (auto& [id, value] : stock) {
                    const auto used = taken.find(id);
                    if (value && used != taken.end()) *value -= used->second;
                }
                return stock;
            };
        }
        if (!validateStock(remaining, product, setup, std::nullopt, showError)) return false;
        const UnitProduct* unit = selectStockUnit(product, setup.unitId);
        taken[product.productId.value_or(0)] += setup.quantity * selectStockExchange(unit);
        for (const ProductOptionItem& option : setup.options) {
            taken[option.productId] +=
                option.quantity * setup.quantity * option.unitExchange.value_or(1);
        }
    }
    return true;
}
