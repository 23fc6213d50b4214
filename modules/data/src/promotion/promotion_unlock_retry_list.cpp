#include "data/promotion/promotion_unlock_retry_list.h"

#include "common/utils/parse_utils.h"
#include "data/preferences_store.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPromotionUnlockRetry, "data.promotion.unlock_retry")

namespace {

const Json& promotionRetryAt(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

PromotionLockPayload promotionRetryEntry(const Json& map) {
    PromotionLockPayload payload;
    payload.orderId = ParseUtils::getString(promotionRetryAt(map, "order_id")).value_or(QString());
    payload.customerId = ParseUtils::getInt(promotionRetryAt(map, "customer_id"));
    payload.customerPhoneNumber = ParseUtils::getString(promotionRetryAt(map, "customer_phone_number"));
    const Json& list = promotionRetryAt(map, "promotions");
    if (!list.is_array()) return payload;
    for (const Json& element : list) {
        const std::optional<std::int64_t> id = ParseUtils::getInt(promotionRetryAt(element, "promotion_id"));
        const std::optional<QString> code =
            ParseUtils::getString(promotionRetryAt(element, "promotion_code"));
        if (id && *id != 0 && code && !code->isEmpty()) payload.promotions.push_back({*id, *code});
    }
    return payload;
}

}  // namespace

PromotionUnlockRetryList::PromotionUnlockRetryList(Storage storage) : storage_(std::move(storage)) {}

PromotionUnlockRetryList::Storage PromotionUnlockRetryList::preferencesStorage(
    std::shared_ptr<PreferencesStore> preferences) {
    Storage storage;
    storage.load = [preferences]() -> Json {
        const Json* value = preferences->find(QString::fromLatin1(kPreferencesKey));
        return value ? *value : Json::array();
    };
    storage.save = [preferences](const Json& value) {
        preferences->setValue(QString::fromLatin1(kPreferencesKey), value);
    };
    return storage;
}

std::vector<PromotionLockPayload> PromotionUnlockRetryList::read() const {
    std::vector<PromotionLockPayload> entries;
    const Json stored = storage_.load ? storage_.load() : Json::array();
    if (!stored.is_array()) return entries;
    for (const Json& element : stored) {
        PromotionLockPayload entry = promotionRetryEntry(element);
        if (!entry.orderId.isEmpty() && !entry.promotions.empty()) entries.push_back(std::move(entry));
    }
    return entries;
}

void PromotionUnlockRetryList::write(const std::vector<PromotionLockPayload>& entries) {
    Json list = Json::array();
    for (const PromotionLockPayload& entry : entries) {
        if (!entry.promotions.empty()) list.push_back(entry.toMap());
    }
    if (!storage_.save) return;
    try {
        storage_.save(list);
    } catch (const std::exception& error) {
        // The releases still run in this session; only their survival of a restart is lost.
        qCWarning(lcPromotionUnlockRetry, "The waiting code releases were not saved: %s",
                  error.what());
    }
}

void PromotionUnlockRetryList::add(const PromotionLockPayload& payload) {
    if (payload.orderId.isEmpty() || payload.promotions.empty()) return;
    std::vector<PromotionLockPayload> entries = read();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const PromotionLockPayload& entry) {
        return entry.orderId == payload.orderId;
    });
    if (it == entries.end()) {
        PromotionLockPayload entry = payload;
        entry.item.reset();
        entry.promotions.clear();
        entries.push_back(std::move(entry));
        it = entries.end() - 1;
    }
    for (const PromotionLockItem& item : payload.promotions) {
        const bool known = std::any_of(it->promotions.begin(), it->promotions.end(),
                                       [&](const PromotionLockItem& p) { return p.key() == item.key(); });
        if (!known) it->promotions.push_back(item);
    }
    while (int(entries.size()) > kMaxOrders) entries.erase(entries.begin());
    write(entries);
}

void PromotionUnlockRetryList::remove(const QString& orderId,
                                      const std::vector<PromotionLockItem>& items) {
    std::vector<PromotionLockPayload> entries = read();
    bool changed = false;
    for (PromotionLockPayload& entry : entries) {
        if (entry.orderId != orderId) continue;
        const auto before = entry.promotions.size();
        std::erase_if(entry.promotions, [&](const PromotionLockItem& p) {
            return std::any_of(items.begin(), items.end(),
                               [&](const PromotionLockItem& i) { return i.key() == p.key(); });
        });
        changed = changed || entry.promotions.size() != before;
    }
    if (changed) write(entries);
}

std::vector<PromotionLockPayload> PromotionUnlockRetryList::pending() const {
    return read();
}
