#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "data/entities/catalogue/product.h"
#include "data/entities/order/order_item.h"
#include "data/entities/promotion/promotion.h"
#include "domain/order_engine/order_item_setup.h"

struct LoadProductsParam;

// Product ids to the quantity of each that may still be chosen from stock; none means not
// limited. The product screens pass their stock state's answer.
using MaxSelectableQuantities =
    std::function<std::map<std::int64_t, std::optional<double>>(std::vector<std::int64_t> ids)>;

// One chosen gift: the product and how it goes on the order; the setup's quantity is the number
// chosen.
struct FreeGiftChoice {
    Product product;
    OrderItemSpec setup;
};

// The gift picker's rules, free of any screen: which products a free-gift promotion offers, how
// many of each may still be chosen, and the chosen gifts.
//
// Each product has the limit of its gift entry ("amount2" times the allowed total), but all
// gifts together never exceed the allowed total: the promotion grants that many gifts, however
// they are spread over the products.
class FreeGiftSelection {
public:
    using ProductLookup = std::function<std::vector<Product>(const LoadProductsParam& param)>;

    // What a tap on a product's row does.
    enum class Tap { added, needsConfig, outOfStock, notEnoughStock, nothingLeft };

    // Reads the promotion's gift entries, loads their products, takes over the order's current
    // gift lines of listed products and asks the stock of every listed product.
    static FreeGiftSelection load(const Promotion& promotion, double maxTotalQuantity,
                                  const std::vector<OrderItem>& giftLines,
                                  const ProductLookup& loadProducts,
                                  const MaxSelectableQuantities& stock);

    const std::vector<Product>& products() const { return products_; }
    const std::vector<FreeGiftChoice>& selected() const { return selected_; }
    double maxTotalQuantity() const { return maxTotal_; }

    double chosenTotal() const;
    double chosenOf(std::int64_t productId) const;
    double limitOf(std::int64_t productId) const;
    double remainingOf(std::int64_t productId) const;
    std::optional<double> stockOf(std::int64_t productId) const;
    bool isOutOfStock(const Product& product) const;
    // Whether the row shows its stock line, and the number it reads.
    bool showsStock(const Product& product) const;
    double stockLeft(const Product& product) const;
    const std::set<std::int64_t>& allowedUnitsOf(std::int64_t productId) const;

    // A tap on the row: the stock test, then one more unit when some remain. A product that
    // needs configuration is not added here; the caller opens its configuration and hands the
    // result to addConfigured.
    Tap tap(const Product& product);
    // The counter's plus: one more unit within the limits, without the stock test.
    Tap increase(const Product& product);
    void addConfigured(const Product& product, OrderItemSpec setup);
    // Removes one unit of the last chosen setup of the product; a setup at 1 goes.
    void decrease(const Product& product);

private:
    std::vector<Product> products_;
    std::map<std::int64_t, double> limits_;
    std::map<std::int64_t, std::set<std::int64_t>> allowedUnits_;
    std::map<std::int64_t, std::optional<double>> stocks_;
    std::vector<FreeGiftChoice> selected_;
    double maxTotal_ = 0;
};
