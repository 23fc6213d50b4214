#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "data/entities/printing/print_option_dto.h"
#include "data/entities/shop/shop_options.h"

namespace store {
class Store;
}

// The store's change counter of one box as the database holds it now: every commit that touches
// the box bumps it, other processes' commits included, so reading it needs no poll. 0 for a box
// never written.
std::int64_t storeChangeCounter(store::Store& store, std::uint32_t entityId);

// The shop's options with their print options already parsed.
struct ShopOptionsSnapshot {
    ShopOptions options;
    PrintOptionDto printOption;
};

// Keeps the shop options between printouts instead of reading and parsing them for every
// render. The record is keyed by the store's change counter of the options box, which every
// commit bumps, other processes' commits included: a changed counter reloads, an unchanged one
// answers from memory. Without a counter (no store) every call reloads.
class ShopOptionsCache {
public:
    using Counter = std::function<std::optional<std::int64_t>()>;
    using Loader = std::function<ShopOptions()>;

    ShopOptionsCache(Counter counter, Loader loader);

    std::shared_ptr<const ShopOptionsSnapshot> current();

    // The process's cache over the application store and SettingUseCase.
    static ShopOptionsCache& standard();

private:
    Counter counter_;
    Loader loader_;
    std::optional<std::int64_t> key_;
    std::shared_ptr<const ShopOptionsSnapshot> snapshot_;
};
