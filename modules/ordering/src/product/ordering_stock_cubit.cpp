#include "ordering/product/ordering_stock_cubit.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <limits>
#include <set>

#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_material_dto.h"
#include "ordering/product/product_counter.h"

std::map<std::int64_t, MergedStock> MergedStock::merge(const ProductStockFeed::Records& records) {
    std::map<std::int64_t, MergedStock> out;
    for (const auto& [id, list] : records) {
        if (list.empty()) continue;
        MergedStock merged;
        merged.allowOverselling = list.front().allowOverselling;
        for (const ProductStock& record : list) {
            merged.quantity += record.quantity;
            merged.reservedCount += record.reservedCount;
        }
        out[id] = merged;
    }
    return out;
}

OrderingStockCubit::OrderingStockCubit(std::shared_ptr<ProductStockFeed> feed,
                                       std::shared_ptr<ProductCounter> counter,
                                       LoadProducts loadProducts, QObject* parent)
    : QObject(parent),
      feed_(std::move(feed)),
      counter_(std::move(counter)),
      loadProducts_(std::move(loadProducts)) {
    if (counter_) {
        counterListener_ = counter_->addListener([this](const ProductCounter::Map& map) {
            OrderingStockState next = state_;
            next.mapSelected = map;
            setState(std::move(next));
        });
    }
}

OrderingStockCubit::~OrderingStockCubit() { close(); }

void OrderingStockCubit::setState(OrderingStockState next) {
    if (closed_ || next == state_) return;
    state_ = std::move(next);
    emit stateChanged();
}

void OrderingStockCubit::close() {
    if (closed_) return;
    watch_.reset();
    if (counter_) counter_->removeListener(counterListener_);
    closed_ = true;
}

void OrderingStockCubit::observeProducts(const std::vector<std::int64_t>& productIds) {
    if (closed_) return;
    if (productIds.empty()) {
        watch_.reset();
        OrderingStockState next = state_;
        next.mapStock.clear();
        setState(std::move(next));
        return;
    }
    std::vector<std::int64_t> ids = productIds;
    std::set<std::int64_t> seen(ids.begin(), ids.end());
    for (const auto& [id, quantity] : state_.mapSelected) {
        if (seen.insert(id).second) ids.push_back(id);
    }
    const ProductStockFeed::Records records = feed_->loadData(ids);
    watch_ = feed_->watch(ids, [this](const ProductStockFeed::Records& changed) {
        refreshProductStock(changed);
    });
    OrderingStockState next = state_;
    next.mapStock = MergedStock::merge(records);
    setState(std::move(next));
}

void OrderingStockCubit::refreshProductStock(const ProductStockFeed::Records& records) {
    if (closed_) return;
    if (paused_) {
        pending_ = records;
        return;
    }
    std::map<std::int64_t, MergedStock> merged = MergedStock::merge(records);
    if (onStockShortage) {
        Shortage shortage;
        for (const auto& [id, selected] : state_.mapSelected) {
            auto it = merged.find(id);
            if (it == merged.end() || it->second.allowOverselling) continue;
            if (it->second.remaining() < selected) shortage[id] = it->second;
        }
        if (!shortage.empty()) onStockShortage(shortage);
    }
    OrderingStockState next = state_;
    next.mapStock = std::move(merged);
    setState(std::move(next));
}

QCoro::Task<void> OrderingStockCubit::syncProductStock() { co_await feed_->syncData(); }

bool OrderingStockCubit::pauseRefreshStocks() {
    paused_ = true;
    return true;
}

void OrderingStockCubit::resumeRefreshStocks() {
    if (closed_) return;
    paused_ = false;
    if (auto pending = std::move(pending_)) {
        pending_.reset();
        refreshProductStock(*pending);
    }
}

const std::map<std::int64_t, double>& OrderingStockCubit::materialsOf(std::int64_t productId) {
    static const std::map<std::int64_t, double> kNone;
    if (auto it = materials_.find(productId); it != materials_.end()) return it->second;
    const std::vector<Product> found = loadProducts_ ? loadProducts_({productId})
                                                     : std::vector<Product>{};
    // A product missing from the catalogue is looked up again next time.
    if (found.empty()) return kNone;
    std::map<std::int64_t, double> materials;
    for (const ProductMaterialDto& m : ProductMaterialDto::fromJsonString(found.front().productMaterial)) {
        materials[m.productId] = m.quantity;
    }
    return materials_[productId] = std::move(materials);
}

std::map<std::int64_t, MergedStock> OrderingStockCubit::loadAdditionalStock(
    const std::vector<std::int64_t>& productIds) {
    std::vector<std::int64_t> missing;
    for (std::int64_t id : productIds) {
        if (!state_.mapStock.count(id) &&
            std::find(missing.begin(), missing.end(), id) == missing.end()) {
            missing.push_back(id);
        }
    }
    if (missing.empty() || closed_) return state_.mapStock;
    OrderingStockState next = state_;
    for (auto& [id, stock] : MergedStock::merge(feed_->loadData(missing))) next.mapStock[id] = stock;
    std::map<std::int64_t, MergedStock> out = next.mapStock;
    setState(std::move(next));
    return out;
}

std::map<std::int64_t, std::optional<double>> OrderingStockCubit::getMaxSelectableQuantities(
    const std::vector<std::int64_t>& productIds) {
    std::map<std::int64_t, std::optional<double>> out;
    if (productIds.empty()) return out;
    std::vector<std::int64_t> needed = productIds;
    for (std::int64_t id : productIds) {
        for (const auto& [material, perUnit] : materialsOf(id)) needed.push_back(material);
    }
    const std::map<std::int64_t, MergedStock> stock = loadAdditionalStock(needed);

    std::map<std::int64_t, double> orderUse;
    for (const auto& [id, selected] : state_.mapSelected) {
        for (const auto& [material, perUnit] : materialsOf(id)) {
            orderUse[material] += selected * perUnit;
        }
    }
    for (std::int64_t id : productIds) {
        const auto& materials = materialsOf(id);
        std::optional<double> limit;
        if (!materials.empty()) {
            for (const auto& [material, perUnit] : materials) {
                // A material used in no amount limits nothing (and must not be divided by).
                if (perUnit <= 0) continue;
                auto it = stock.find(material);
                if (it == stock.end() || it->second.allowOverselling) continue;
                const double left = (it->second.remaining() - orderUse[material]) / perUnit;
                limit = limit ? std::min(*limit, left) : left;
            }
        } else if (auto it = stock.find(id); it != stock.end() && !it->second.allowOverselling) {
            auto selected = state_.mapSelected.find(id);
            limit = it->second.remaining() -
                    (selected == state_.mapSelected.end() ? 0.0 : selected->second);
        }
        out[id] = limit;
    }
    return out;
}

std::optional<double> OrderingStockCubit::getMaxSelectableQuantity(
    std::optional<std::int64_t> productId) {
    if (!productId) return std::nullopt;
    return getMaxSelectableQuantities({*productId})[*productId];
}

std::optional<double> OrderingStockCubit::getSelectedQuantity(
    std::optional<std::int64_t> productId) const {
    if (!productId) return std::nullopt;
    auto it = state_.mapSelected.find(*productId);
    if (it == state_.mapSelected.end()) return std::nullopt;
    return it->second;
}

std::optional<double> OrderingStockCubit::getStockQuantity(std::optional<std::int64_t> productId) {
    if (!productId) return std::nullopt;
    const auto& materials = materialsOf(*productId);
    if (!materials.empty()) {
        std::optional<double> shown;
        for (const auto& [material, perUnit] : materials) {
            if (perUnit <= 0) continue;
            auto it = state_.mapStock.find(material);
            if (it == state_.mapStock.end()) continue;
            if (it->second.allowOverselling && it->second.remaining() <= 0) continue;
            const double units = it->second.remaining() / perUnit;
            shown = shown ? std::min(*shown, units) : units;
        }
        return shown;
    }
    auto it = state_.mapStock.find(*productId);
    if (it == state_.mapStock.end()) return std::nullopt;
    if (it->second.allowOverselling && it->second.remaining() <= 0) return std::nullopt;
    return it->second.remaining();
}

std::optional<bool> OrderingStockCubit::getAllowOverselling(
    std::optional<std::int64_t> productId) const {
    if (!productId) return std::nullopt;
    auto it = state_.mapStock.find(*productId);
    if (it == state_.mapStock.end()) return std::nullopt;
    return it->second.allowOverselling;
}

std::vector<Product> OrderingStockCubit::validateProducts(
    const std::vector<std::int64_t>& productIds) {
    std::vector<Product> kept;
    for (Product& product : loadProducts_ ? loadProducts_(productIds) : std::vector<Product>{}) {
        if (product.allowOverselling != 1 && product.productId) kept.push_back(std::move(product));
    }
    if (kept.empty()) return {};
    std::vector<std::int64_t> ids;
    for (const Product& p : kept) ids.push_back(*p.productId);
    const auto limits = getMaxSelectableQuantities(ids);
    std::vector<Product> out;
    for (Product& p : kept) {
        const auto& limit = limits.at(*p.productId);
        if (limit && *limit < 0) out.push_back(std::move(p));
    }
    return out;
}
