#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/async_mutex.h"
#include "common/completer.h"
#include "data/entities/catalogue/product_stock.h"
#include "data/order/load_orders_param.h"
#include "services/orders/store_observers.h"

class AppDatabase;
struct Order;
struct OrderItem;
struct OrderStatus;
struct Product;

namespace QCoro {
template <typename T>
class Task;
}

// What open orders hold of one product in one warehouse (primary units).
struct ProductHolding {
    std::optional<QString> partnerWarehouseCode;
    double quantity = 0;
    bool operator==(const ProductHolding&) const = default;
};

using StockMap = std::map<std::int64_t, std::vector<ProductStock>>;
using HoldingsMap = std::map<std::int64_t, std::vector<ProductHolding>>;

// How much stock order lines take or hold.
namespace ProductStockUtils {
// The change one line makes to each product's stock (`factor` -1 for a sale); empty for a line
// without a product or whose stock was never counted.
std::map<std::int64_t, double> countProductOfOrderItem(const OrderItem& line, int factor);
// What the open orders still hold, per product and warehouse.
HoldingsMap holdingsOfOrders(const std::vector<Order>& orders);
// Writes each record's held quantity (its warehouse's holding, 0 without one) into reservedCount.
void combineStockWithHolding(StockMap& stock, const HoldingsMap& holdings);
}  // namespace ProductStockUtils

// The device's copy of the shop's stock and the live stock left to sell: the server's stock per
// product and warehouse in the stock box, less what the device's open orders still hold. One
// listener at a time hears a fresh stock map 200 ms after the stock or the open orders change;
// paid orders change the stored stock through batchUpdate, following recipes to their materials.
class ProductStockService {
public:
    struct Environment {
        std::shared_ptr<AppDatabase> database;
        // The server's stock replaces the stored stock (ProductUseCase::syncProductStocks).
        std::function<QCoro::Task<void>()> syncStocks;
        // The local catalogue's products among the ids, in the catalogue's order.
        std::function<std::vector<Product>(const std::vector<std::int64_t>&)> loadProducts;
        std::function<std::vector<OrderStatus>()> loadAllOrderStatuses;
    };
    using Listener = std::function<void(const StockMap&)>;

    explicit ProductStockService(Environment env);
    ~ProductStockService();

    QCoro::Task<void> syncData();
    StockMap loadData(const std::vector<std::int64_t>& productIds);
    // `stock` is the map loadData gave for the same products; it is refilled on every change.
    QCoro::Task<void> startListen(std::shared_ptr<StockMap> stock, Listener listener,
                                  std::vector<std::int64_t> productIds);
    void stopListen(bool isReset = false);
    QCoro::Task<void> singleReset(std::int64_t productId, double quantity);
    QCoro::Task<bool> batchUpdate(std::map<std::int64_t, double> changes, bool savedFlg = true);
    bool isDeductingOnCreate();

    static LoadOrdersParam openOrderParam();

private:
    std::vector<std::int64_t> fullProductIds(const std::vector<std::int64_t>& ids);
    std::vector<ProductStock> queryStock(const std::vector<std::int64_t>& fullIds);
    std::vector<Order> queryOpenOrders();
    void handleEventStock(const std::vector<ProductStock>& records);
    void handleEventHolding(const std::vector<Order>& orders);
    void deliver();
    bool applyBatch(const std::map<std::int64_t, double>& changes, bool savedFlg);
    void singleUpdate(std::int64_t productId, double change, bool savedFlg);
    QCoro::Task<void> waitForSync();

    Environment env_;
    std::optional<Completer<bool>> sync_;
    bool stopped_ = false;
    Listener listener_;
    std::shared_ptr<StockMap> stock_;
    AsyncMutex stockLock_;
    bool updating_ = false;
    bool pending_ = false;
    HoldingsMap holdings_;
    std::optional<bool> deductingOnCreate_;
    DebouncedBoxWatch stockWatch_;
    DebouncedBoxWatch orderWatch_;
    // Raised by every start and stop: a debounced reading of an ended listen does nothing.
    std::uint64_t listenRun_ = 0;
};
