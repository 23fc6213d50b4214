#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ordering/product/product_stock_feed.h"

struct Product;
class ProductCounter;

namespace QCoro {
template <typename T>
class Task;
}

// One product's stock over its records: the sums, and the first record's overselling flag.
struct MergedStock {
    double quantity = 0;
    double reservedCount = 0;
    bool allowOverselling = false;

    double remaining() const { return quantity - reservedCount; }
    // Products without records are left out.
    static std::map<std::int64_t, MergedStock> merge(const ProductStockFeed::Records& records);
    bool operator==(const MergedStock&) const = default;
};

struct OrderingStockState {
    std::map<std::int64_t, MergedStock> mapStock;
    // What the open order already holds, per product (the counter's map).
    std::map<std::int64_t, double> mapSelected;
    bool operator==(const OrderingStockState&) const = default;
};

// The live stock of the products an ordering screen shows, and how much more of a product may
// still be selected, recipes included. Each screen has its own, with its own stock watch. When
// stock falls below what the open order holds, `onStockShortage` hears which products.
class OrderingStockCubit : public QObject {
    Q_OBJECT
public:
    using Shortage = std::map<std::int64_t, MergedStock>;
    using LoadProducts = std::function<std::vector<Product>(const std::vector<std::int64_t>&)>;

    OrderingStockCubit(std::shared_ptr<ProductStockFeed> feed,
                       std::shared_ptr<ProductCounter> counter, LoadProducts loadProducts,
                       QObject* parent = nullptr);
    ~OrderingStockCubit() override;

    const OrderingStockState& state() const { return state_; }
    bool isClosed() const { return closed_; }
    std::function<void(const Shortage&)> onStockShortage;

    void observeProducts(const std::vector<std::int64_t>& productIds);
    void refreshProductStock(const ProductStockFeed::Records& records);
    QCoro::Task<void> syncProductStock();
    std::map<std::int64_t, MergedStock> loadAdditionalStock(
        const std::vector<std::int64_t>& productIds);

    // Product id to what may still be selected; none: no limit. May be 0 or negative when the
    // order already holds too much.
    std::map<std::int64_t, std::optional<double>> getMaxSelectableQuantities(
        const std::vector<std::int64_t>& productIds);
    std::optional<double> getMaxSelectableQuantity(std::optional<std::int64_t> productId);
    std::optional<double> getSelectedQuantity(std::optional<std::int64_t> productId) const;
    // The remaining stock to show on a product; none when nothing is to be shown.
    std::optional<double> getStockQuantity(std::optional<std::int64_t> productId);
    std::optional<bool> getAllowOverselling(std::optional<std::int64_t> productId) const;
    // The order's products whose quantity exceeds their stock, in catalogue order.
    std::vector<Product> validateProducts(const std::vector<std::int64_t>& productIds);

    bool pauseRefreshStocks();
    void resumeRefreshStocks();
    void commitStock() {}
    void close();

signals:
    void stateChanged();

private:
    // Material product id to its quantity in one unit of the product; empty for a plain product.
    const std::map<std::int64_t, double>& materialsOf(std::int64_t productId);
    void setState(OrderingStockState next);

    std::shared_ptr<ProductStockFeed> feed_;
    std::shared_ptr<ProductCounter> counter_;
    LoadProducts loadProducts_;
    int counterListener_ = 0;
    std::unique_ptr<ProductStockWatch> watch_;
    OrderingStockState state_;
    bool paused_ = false;
    std::optional<ProductStockFeed::Records> pending_;
    std::map<std::int64_t, std::map<std::int64_t, double>> materials_;
    bool closed_ = false;
};
