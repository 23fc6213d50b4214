#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "domain/order_engine/order_item_setup.h"

struct Product;

// The check every item-picking page runs before it takes a configured item: combo choices are
// complete and the stock covers what the item adds to the order.
class SelectProductUtils {
public:
    // Product id to the quantity that can still be sold, in the product's base unit; none when
    // the product's stock is not tracked.
    using StockMap = std::map<std::int64_t, std::optional<double>>;
    using StockLookup = std::function<StockMap(const std::vector<std::int64_t>&)>;
    using ErrorSink = std::function<void(const QString&)>;

    // The stock of `productId` counted in a unit holding `unitExchange` base units (1 when
    // absent); none when the id or its stock is not known.
    static std::optional<double> getRemainQuantity(const StockMap& stock,
                                                   std::optional<std::int64_t> productId,
                                                   std::optional<double> unitExchange);

    // False, after showing why through `showError` (the error toast when empty), when a combo
    // group that takes one choice has none, or when the stock that `stockLookup` reports cannot
    // cover the item. `oldSetup` is the item before an edit: only what the edit adds must be in
    // stock. Quantities are compared in base units, so an edit that changes the unit is checked
    // for what the new unit really takes; an option's need is its total over the item (option
    // quantity x item quantity) after the edit less the same total before it. Options of the same
    // product are summed. An empty `stockLookup` skips the stock part.
    static bool validateStock(const StockLookup& stockLookup, const Product& product,
                              const OrderItemSpec& setup,
                              const std::optional<OrderItemSpec>& oldSetup = std::nullopt,
                              const ErrorSink& showError = {});

    // validateStock for each entry of a basket in order, where each entry finds the stock less
    // what the entries before it take (two entries of one product share its stock, and so do an
    // option and a product that is the same goods). Stops at the first entry refused.
    static bool validateBasket(const StockLookup& stockLookup,
                               const std::vector<std::pair<Product, OrderItemSpec>>& basket,
                               const ErrorSink& showError = {});
};
