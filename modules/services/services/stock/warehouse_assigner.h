#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/entities/order/order_item.h"
#include "services/stock/product_stock_service.h"

struct Order;
struct Product;

namespace QCoro {
template <typename T>
class Task;
}

// A product that the warehouses still in play cannot cover (primary units).
struct OutOfStockProduct {
    std::int64_t productId = 0;
    double required = 0;
    double available = 0;
    bool operator==(const OutOfStockProduct&) const = default;
};

struct WarehouseAssignerResult {
    bool success = false;
    std::optional<std::vector<OrderItem>> assignedLines;
    bool tooManyWarehouses = false;
    std::optional<std::vector<OutOfStockProduct>> outOfStockProducts;
    std::optional<std::vector<OrderItem>> unplaceableLines;
};

// Gives every order line a partner warehouse from the live stock: a line one warehouse can only
// partly supply is split (the supplied part becomes a new line with that warehouse's code, the
// rest waits for the next warehouse), at most three warehouses per order. Works on copies.
class WarehouseAssignerAlgo {
public:
    static constexpr int kMaxWarehouses = 3;
    static constexpr int kMaxIterations = 500;

    // `trace` receives the run's log (one text).
    static WarehouseAssignerResult assignWarehouses(const std::vector<OrderItem>& lines,
                                                    const StockMap& stock,
                                                    bool reverseTraverseFlg = false,
                                                    QString* trace = nullptr);
};

// Runs the assignment for an order before it is saved or paid and applies it, or tells the user
// what is missing.
class WarehouseAssignerHelper {
public:
    struct DialogLine {
        QString text;
        QString missing;  // shown in red after the text; empty for none
    };
    struct Environment {
        std::function<StockMap(const std::vector<std::int64_t>&)> loadStock;
        std::function<std::vector<Product>(const std::vector<std::int64_t>&)> loadProducts;
        std::function<void(const QString&)> showToastError;
        std::function<QCoro::Task<void>(QString title, std::vector<DialogLine> lines)> showDialog;
        std::function<void(const QString&)> logConsole;
    };

    explicit WarehouseAssignerHelper(Environment env) : env_(std::move(env)) {}

    // True when the order's lines were replaced by assigned ones.
    QCoro::Task<bool> assignWarehousesForOrder(Order& order);

private:
    void handleSuccess(const std::vector<OrderItem>& lines);
    QCoro::Task<void> handleFailure(WarehouseAssignerResult result);

    Environment env_;
};
