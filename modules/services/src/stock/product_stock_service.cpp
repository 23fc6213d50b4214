#include "services/stock/product_stock_service.h"

#include <QCoro/QCoroTask>

#include "common/services/log_utils.h"
#include "data/app_database.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_material_dto.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item.h"
#include "data/entities/order/order_item_attributes.h"
#include "data/entities/order/order_status.h"

namespace {

const QString kStockLogTag = QStringLiteral("ProductStockService");

namespace StockQuery {
inline constexpr auto productId = store::P<&ProductStock::productId>;
}

bool stockIsTopLevelCombo(const OrderItem& line) {
    return line.productType == 5 && OrderItemAttributeExt::isParent(line);
}

double stockOptionNeed(const ProductOptionItem& option) {
    return option.quantity * option.quantitative.value_or(1) * option.unitExchange.value_or(1);
}

void stockAddHolding(HoldingsMap& map, std::int64_t productId, const std::optional<QString>& code,
                     double amount) {
    auto& list = map[productId];
    for (ProductHolding& holding : list) {
        if (holding.partnerWarehouseCode == code) {
            holding.quantity += amount;
            return;
        }
    }
    list.push_back(ProductHolding{code, amount});
}

StockMap stockGroup(const std::vector<ProductStock>& records) {
    StockMap map;
    for (const ProductStock& record : records) {
        if (record.productId) map[*record.productId].push_back(record);
    }
    return map;
}

}  // namespace

namespace ProductStockUtils {

std::map<std::int64_t, double> countProductOfOrderItem(const OrderItem& line, int factor) {
    std::map<std::int64_t, double> out;
    if (line.productId == 0 || !line.inventoryCreatedFlg || *line.inventoryCreatedFlg == -1) return out;
    const double c = *line.inventoryCreatedFlg;
    const double u = line.primaryUnitConvert.value_or(1);
    if (!stockIsTopLevelCombo(line)) out[line.productId] += (line.number * u - c * u) * factor;
    for (const ProductOptionItem& option : line.options) {
        out[option.productId] += factor * (line.number - c) * stockOptionNeed(option);
    }
    return out;
}

HoldingsMap holdingsOfOrders(const std::vector<Order>& orders) {
    HoldingsMap map;
    for (const Order& order : orders) {
        for (const OrderItem& line : order.orderItems) {
            if (line.inventoryCreatedFlg == -1.0) continue;
            if (line.status == 2 || line.status == 5 || line.status == 8) continue;
            const double u = line.primaryUnitConvert.value_or(1);
            const double held = line.number * u - line.inventoryCreatedFlg.value_or(0) * u;
            if (!stockIsTopLevelCombo(line)) {
                stockAddHolding(map, line.productId, line.partnerWarehouseCode, held);
            }
            for (const ProductOptionItem& option : line.options) {
                stockAddHolding(map, option.productId, line.partnerWarehouseCode,
                                held * stockOptionNeed(option));
            }
        }
    }
    return map;
}

void combineStockWithHolding(StockMap& stock, const HoldingsMap& holdings) {
    for (auto& [productId, records] : stock) {
        const auto held = holdings.find(productId);
        for (ProductStock& record : records) {
            record.reservedCount = 0;
            if (held == holdings.end()) continue;
            for (const ProductHolding& holding : held->second) {
                if (holding.partnerWarehouseCode == record.partnerWarehouseCode) {
                    record.reservedCount = holding.quantity;
                    break;
                }
            }
        }
    }
}

}  // namespace ProductStockUtils

ProductStockService::ProductStockService(Environment env) : env_(std::move(env)) {}

ProductStockService::~ProductStockService() = default;

LoadOrdersParam ProductStockService::openOrderParam() {
    LoadOrdersParam param;
    param.excludeStatusIds = std::vector<std::int64_t>{2, 5, 8};
    param.excludePaymentStatusIds = std::vector<std::int64_t>{2, 3};
    return param;
}

QCoro::Task<void> ProductStockService::syncData() {
    Log::d(QStringLiteral("syncData"), kStockLogTag);
    sync_.emplace();
    Completer<bool> sync = *sync_;
    try {
        if (env_.syncStocks) co_await env_.syncStocks();
    } catch (...) {
        sync.tryComplete(false);
        throw;
    }
    sync.tryComplete(true);
}

QCoro::Task<void> ProductStockService::waitForSync() {
    if (sync_ && !sync_->isCompleted()) {
        Completer<bool> sync = *sync_;
        co_await sync.future();
    }
}

std::vector<std::int64_t> ProductStockService::fullProductIds(const std::vector<std::int64_t>& ids) {
    std::vector<std::int64_t> full;
    if (!env_.loadProducts) return full;
    for (const Product& product : env_.loadProducts(ids)) {
        if (!product.productId) continue;
        full.push_back(*product.productId);
        if (product.hasMaterials()) {
            for (const ProductMaterialDto& material : ProductMaterialDto::fromJsonString(product.productMaterial)) {
                full.push_back(material.productId);
            }
        }
    }
    return full;
}

std::vector<ProductStock> ProductStockService::queryStock(const std::vector<std::int64_t>& fullIds) {
    return env_.database->box<ProductStock>().query(StockQuery::productId.oneOf(fullIds)).find();
}

std::vector<Order> ProductStockService::queryOpenOrders() {
    std::vector<Order> orders = env_.database->box<Order>().query(openOrderParam().getCondition()).find();
    OrderRelationsExt::resolveRelations(orders);
    return orders;
}

StockMap ProductStockService::loadData(const std::vector<std::int64_t>& productIds) {
    Log::d(QStringLiteral("loadData"), kStockLogTag);
    StockMap stock = stockGroup(queryStock(fullProductIds(productIds)));
    holdings_ = ProductStockUtils::holdingsOfOrders(queryOpenOrders());
    ProductStockUtils::combineStockWithHolding(stock, holdings_);
    return stock;
}

QCoro::Task<void> ProductStockService::startListen(std::shared_ptr<StockMap> stock, Listener listener,
                                                   std::vector<std::int64_t> productIds) {
    Log::d(QStringLiteral("startListen"), kStockLogTag);
    stopListen(true);
    const std::uint64_t run = listenRun_;
    co_await waitForSync();
    if (run != listenRun_) co_return;  // stopped or restarted meanwhile
    listener_ = std::move(listener);
    stock_ = stock ? std::move(stock) : std::make_shared<StockMap>();
    const std::vector<std::int64_t> fullIds = fullProductIds(productIds);
    stockWatch_.watch(env_.database->box<ProductStock>().notifier(), [this, fullIds] {
        handleEventStock(queryStock(fullIds));
    });
    orderWatch_.watch(env_.database->box<Order>().notifier(), [this] { handleEventHolding(queryOpenOrders()); });
}

void ProductStockService::stopListen(bool isReset) {
    Log::d(QStringLiteral("stopListen"), kStockLogTag);
    listener_ = nullptr;
    stockWatch_.stop();
    orderWatch_.stop();
    stopped_ = !isReset;
    ++listenRun_;
}

void ProductStockService::handleEventStock(const std::vector<ProductStock>& records) {
    if (stopped_ || !stock_) return;
    Log::d(QStringLiteral("handleEventStock"), kStockLogTag);
    *stock_ = stockGroup(records);
    ProductStockUtils::combineStockWithHolding(*stock_, holdings_);
    deliver();
}

void ProductStockService::handleEventHolding(const std::vector<Order>& orders) {
    if (stopped_ || !stock_) return;
    Log::d(QStringLiteral("handleEventHolding"), kStockLogTag);
    holdings_ = ProductStockUtils::holdingsOfOrders(orders);
    ProductStockUtils::combineStockWithHolding(*stock_, holdings_);
    deliver();
}

void ProductStockService::deliver() {
    if (updating_) {
        pending_ = true;
        return;
    }
    pending_ = false;
    if (listener_) listener_(*stock_);
}

QCoro::Task<void> ProductStockService::singleReset(std::int64_t productId, double quantity) {
    Log::d(QStringLiteral("productId: %1, quantity: %2").arg(productId).arg(quantity),
           QStringLiteral("ProductStockService.singleReset"));
    auto lock = co_await stockLock_.lock();
    auto& box = env_.database->box<ProductStock>();
    if (auto record = box.query(StockQuery::productId.equals(productId)).findFirst()) {
        record->quantity = quantity;
        box.put(*record);
    }
}

QCoro::Task<bool> ProductStockService::batchUpdate(std::map<std::int64_t, double> changes, bool savedFlg) {
    co_await waitForSync();
    auto lock = co_await stockLock_.lock();
    co_return applyBatch(changes, savedFlg);
}

bool ProductStockService::applyBatch(const std::map<std::int64_t, double>& changes, bool savedFlg) {
    QStringList text;
    for (const auto& [id, change] : changes) text << QStringLiteral("%1: %2").arg(id).arg(change);
    Log::d(QStringLiteral("data: {%1}, paymentFlg: true, savedFlg: %2")
               .arg(text.join(QStringLiteral(", ")), savedFlg ? QStringLiteral("true") : QStringLiteral("false")),
           QStringLiteral("ProductStockService.batchUpdate"));
    updating_ = true;
    try {
        std::vector<std::int64_t> ids;
        for (const auto& [id, change] : changes) ids.push_back(id);
        const std::vector<Product> products = env_.loadProducts ? env_.loadProducts(ids) : std::vector<Product>{};
        for (const Product& product : products) {
            if (!product.productId) continue;
            const auto found = changes.find(*product.productId);
            const double x = found == changes.end() ? 0 : found->second;
            if (product.hasMaterials()) {
                for (const ProductMaterialDto& material :
                     ProductMaterialDto::fromJsonString(product.productMaterial)) {
                    singleUpdate(material.productId, material.quantity * x, savedFlg);
                }
            } else {
                singleUpdate(*product.productId, x, savedFlg);
            }
        }
        // The updating flag is cleared first: the held-back map goes out exactly once.
        updating_ = false;
        if (pending_ && listener_ && stock_) {
            pending_ = false;
            listener_(*stock_);
        }
        return true;
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
        updating_ = false;
        return false;
    }
}

void ProductStockService::singleUpdate(std::int64_t productId, double change, bool savedFlg) {
    Log::d(QStringLiteral("productId: %1, diff: %2, paymentFlg: true, savedFlg: %3")
               .arg(productId)
               .arg(change)
               .arg(savedFlg ? QStringLiteral("true") : QStringLiteral("false")),
           QStringLiteral("ProductStockService._singleUpdate"));
    auto& box = env_.database->box<ProductStock>();
    auto record = box.query(StockQuery::productId.equals(productId)).findFirst();
    if (!record) return;
    if (!isDeductingOnCreate()) {
        record->quantity += change;
        if (savedFlg) record->reservedCount += change;
    }
    box.put(*record);
}

bool ProductStockService::isDeductingOnCreate() {
    if (!deductingOnCreate_) {
        bool deducting = false;
        if (env_.loadAllOrderStatuses) {
            for (const OrderStatus& status : env_.loadAllOrderStatuses()) {
                if (status.defaultSubtractInventoryFlg == 1) {
                    deducting = status.newOrderDefaultFlg == 1;
                    break;
                }
            }
        }
        deductingOnCreate_ = deducting;
    }
    return *deductingOnCreate_;
}
