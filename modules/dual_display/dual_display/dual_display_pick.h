#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/json.h"
#include "data/entities/catalogue/product.h"
#include "domain/order_engine/order_item_setup.h"

// A product the customer picked on the customer display. What arrives is outside input (another
// process, a touch screen facing the customer): it is bounded, only names a product, and the line
// the order gets is built from this computer's catalogue alone (its unit, its preselected options,
// its price), so the display cannot set prices, notes or options.
namespace DualDisplayPick {

// The largest "DATA" text taken from the display.
inline constexpr qsizetype kMaxTextBytes = 16 * 1024;
// The most of one product one pick may add.
inline constexpr double kMaxQuantity = 99;

struct Resolved {
    Product product;
    OrderItemSpec setup;
    // The list text the order screens read from StreamType.receiveProductFromSub.
    QString text;
};

// The catalogue product sold at the counter under that id, or none.
using CatalogueLookup = std::function<std::optional<Product>(std::int64_t productId)>;

// The "DATA" value of onAddProduct: a JSON text of a list with one item text. None for anything
// else, too large, or naming no product of the catalogue.
std::optional<Resolved> resolve(const Json& data, const CatalogueLookup& catalogue);
// Over the container's ProductUseCase: products for resale that are no top-up cards.
CatalogueLookup standardCatalogue();

}  // namespace DualDisplayPick
