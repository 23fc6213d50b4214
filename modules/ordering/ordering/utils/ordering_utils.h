#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ordering/order/ordering_order_event.h"

namespace QCoro {
template <typename T>
class Task;
}

// A scanned or typed product code as the order screens read it. A scale's label (the shop's
// "weighing_scales.prefix", at least 12 characters) carries the product code in characters 2-6
// and the weight in grams in characters 7-11.
struct ScannedProductCode {
    enum class Problem { none, noWeight };

    QString code;
    double quantity = 1;
    bool weighed = false;
    // A scale label whose weight reads 0 or is not a number: nothing was weighed, so nothing is
    // looked up (selling one whole unit for an empty scale would charge the wrong amount).
    Problem problem = Problem::none;

    static ScannedProductCode read(const QString& text, const QString& prefix);
};

// How a scanned code is turned into a product: the catalogue look-up, the grid's repricing and
// the configuration page for products that need one.
struct OrderingProductLookup {
    std::function<std::optional<Product>(const QString& barcode)> byBarcode;
    std::function<std::vector<Product>(const std::vector<Product>&)> adjustPrice;
    // Opens the item configuration page for the product; none when it was dismissed.
    std::function<QCoro::Task<std::optional<PickedProduct>>(Product)> configure;
};

struct ProductByCodeResult {
    std::optional<PickedProduct> item;
    ScannedProductCode::Problem problem = ScannedProductCode::Problem::none;
};

// Stateless helpers shared by the order and product-picking screens.
namespace OrderingUtils {

// The product a scanned code names, with how it is to be added; no item when nothing matches,
// the configuration page was dismissed or a scale label carried no weight.
QCoro::Task<ProductByCodeResult> getProductByCode(QString text, QString prefix,
                                                  OrderingProductLookup lookup);

// A product that exists only for the item editor and pickers, made from an order line.
Product convertOrderItemToExternalProduct(const OrderItem& line);

// The lines as (local product, setup) pairs, in the lines' order. A line whose product the local
// catalogue no longer holds is left out and reported to the error log (no toast).
std::vector<std::pair<Product, OrderItemSpec>> convertOrderItemsToProducts(
    const std::vector<OrderItem>& lines,
    const std::function<std::optional<Product>(std::int64_t)>& localProduct);

// The customer display: back to its screen saver (the order screen is left), or showing the
// given order being taken.
void onChangeDualMode();
void onUpdateOrderToSecondary(const Order& order);

}  // namespace OrderingUtils
