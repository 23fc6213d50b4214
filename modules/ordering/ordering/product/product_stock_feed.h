#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "data/entities/catalogue/product_stock.h"

namespace QCoro {
template <typename T>
class Task;
}

// One page's watch of stock; destroying it ends this watch only.
class ProductStockWatch {
public:
    virtual ~ProductStockWatch() = default;
};

// Where the ordering screens read live stock: the stock records per product (local stock less
// what open orders hold) and watches that hear every change. Each screen holds a watch of its
// own, so a page opened over an ordering screen neither replaces nor ends the watch of the screen
// it covers.
class ProductStockFeed {
public:
    using Records = std::map<std::int64_t, std::vector<ProductStock>>;
    using OnChange = std::function<void(const Records&)>;

    virtual ~ProductStockFeed() = default;
    virtual Records loadData(const std::vector<std::int64_t>& productIds) = 0;
    virtual std::unique_ptr<ProductStockWatch> watch(std::vector<std::int64_t> productIds,
                                                     OnChange onChange) = 0;
    // The server's stock levels replace the local ones.
    virtual QCoro::Task<void> syncData() = 0;
};

// A feed over a record loader that tells every live watch, each with its own products, when
// told that the stock or the open orders changed.
class StockWatchHub : public ProductStockFeed, public std::enable_shared_from_this<StockWatchHub> {
public:
    using Loader = std::function<Records(const std::vector<std::int64_t>&)>;
    using Sync = std::function<QCoro::Task<void>()>;

    static std::shared_ptr<StockWatchHub> create(Loader loader, Sync sync = {});

    Records loadData(const std::vector<std::int64_t>& productIds) override;
    std::unique_ptr<ProductStockWatch> watch(std::vector<std::int64_t> productIds,
                                             OnChange onChange) override;
    QCoro::Task<void> syncData() override;

    // The stock or the open orders changed: every watch hears its products' new records.
    void notifyChanged();
    int watchCount() const { return static_cast<int>(watches_.size()); }

private:
    StockWatchHub(Loader loader, Sync sync);
    struct Entry {
        std::vector<std::int64_t> productIds;
        OnChange onChange;
    };
    class Handle;

    Loader loader_;
    Sync sync_;
    std::map<int, Entry> watches_;
    int nextId_ = 0;
};
