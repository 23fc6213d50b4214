#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct Order;
struct Product;
struct Promotion;

// What a product card or tile shows and allows, derived from the product, the order's badge,
// live stock and the order's promotions.
struct ProductEntryLook {
    QString name;
    QString price;
    std::optional<QString> struckPrice;
    QString image;
    double quantity = 0;
    std::optional<double> stock;
    std::optional<double> selectedQuantity;
    bool allowOverselling = false;
    bool enabled = true;
    bool showStock = false;
    std::optional<QString> blockingText;
    bool isMenu = false;

    // Overselling off and a stock figure of 0 or less.
    bool outOfStock() const;
    bool unavailable() const { return outOfStock() || blockingText.has_value(); }
    bool active() const { return !outOfStock() && !blockingText && enabled; }
    // The stock line: shown with overselling on for any figure but 0, off for a positive one.
    bool stockLineVisible() const;
    // "Còn: " and the stock left after what is selected.
    QString stockText() const;
    // "2x", "1.5x".
    QString badgeText() const;
    // A tap beyond the stock left: the toast instead of the action.
    bool beyondStock() const;
};

// The layout and look rules of the product grid and list.
namespace ProductGridRules {

// Columns on a tablet: the shop's per-row setting when above 1, else by width; a phone shows 2.
int crossAxisCount(double width, bool tablet, std::optional<std::int64_t> maxProductPerRow);
// Width over height of a card: its square image plus 103 points of texts.
double cellRatio(double width, int columns);
// Whether a scrolled list is at its end. Scroll positions are fractional on scaled screens, so
// an offset within a pixel of the end counts (an exact match may never happen).
bool isBottom(double offset, double maxExtent);

// The order holds a promotion that may not stand beside the product's same-price or combo one.
bool promotionConflict(const Product& product, const std::vector<Promotion>& applied);
// The pre-promotion price of a same-price product: its first unit with an original price, when
// that unit is sold.
std::optional<double> struckPrice(const Product& product);

}  // namespace ProductGridRules
