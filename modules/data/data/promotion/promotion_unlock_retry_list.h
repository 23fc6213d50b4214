#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "common/json.h"
#include "data/entities/promotion/promotion_lock_payload.h"

class PreferencesStore;

// Releases of promotion codes that failed, kept in the preferences file so that they are sent
// again after a draft restore or a restart instead of leaving the codes locked for good. One
// entry per order (its unlock body); the list is small and bounded: past kMaxOrders the oldest
// order's entry goes (its codes then wait for the server's own expiry, as before).
class PromotionUnlockRetryList {
public:
    static constexpr int kMaxOrders = 50;
    static constexpr const char* kPreferencesKey = "promotion_unlock_retries";

    struct Storage {
        std::function<Json()> load;
        std::function<void(const Json&)> save;
    };
    explicit PromotionUnlockRetryList(Storage storage);
    static Storage preferencesStorage(std::shared_ptr<PreferencesStore> preferences);

    // Adds the payload's codes to its order's entry (one item per key).
    void add(const PromotionLockPayload& payload);
    // Drops the items from the order's entry (released, or locked again for the order).
    void remove(const QString& orderId, const std::vector<PromotionLockItem>& items);
    // The waiting releases, one batch payload per order, oldest first.
    std::vector<PromotionLockPayload> pending() const;

private:
    std::vector<PromotionLockPayload> read() const;
    void write(const std::vector<PromotionLockPayload>& entries);

    Storage storage_;
};
