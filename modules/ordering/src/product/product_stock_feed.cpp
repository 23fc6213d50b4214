#include "ordering/product/product_stock_feed.h"

#include <QCoro/QCoroTask>

class StockWatchHub::Handle : public ProductStockWatch {
public:
    Handle(std::weak_ptr<StockWatchHub> hub, int id) : hub_(std::move(hub)), id_(id) {}
    ~Handle() override {
        if (auto hub = hub_.lock()) hub->watches_.erase(id_);
    }

private:
    std::weak_ptr<StockWatchHub> hub_;
    int id_;
};

StockWatchHub::StockWatchHub(Loader loader, Sync sync)
    : loader_(std::move(loader)), sync_(std::move(sync)) {}

std::shared_ptr<StockWatchHub> StockWatchHub::create(Loader loader, Sync sync) {
    return std::shared_ptr<StockWatchHub>(new StockWatchHub(std::move(loader), std::move(sync)));
}

ProductStockFeed::Records StockWatchHub::loadData(const std::vector<std::int64_t>& productIds) {
    return loader_ ? loader_(productIds) : Records{};
}

std::unique_ptr<ProductStockWatch> StockWatchHub::watch(std::vector<std::int64_t> productIds,
                                                        OnChange onChange) {
    const int id = ++nextId_;
    watches_[id] = Entry{std::move(productIds), std::move(onChange)};
    return std::make_unique<Handle>(weak_from_this(), id);
}

QCoro::Task<void> StockWatchHub::syncData() {
    if (sync_) co_await sync_();
}

void StockWatchHub::notifyChanged() {
    // A watcher may end its own or another watch while being told (a page closing on a
    // shortage): go by ids and skip the ones gone meanwhile.
    std::vector<int> ids;
    for (const auto& [id, entry] : watches_) ids.push_back(id);
    for (int id : ids) {
        auto it = watches_.find(id);
        if (it == watches_.end()) continue;
        Entry entry = it->second;
        entry.onChange(loadData(entry.productIds));
    }
}
