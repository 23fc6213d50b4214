#include "services/push/prepaid_card_issuance_push_broker.h"

#include "common/clock.h"
#include "common/services/log_utils.h"

namespace {
const QString kIssuanceLogTag = QStringLiteral("PrepaidCardIssuance");
}

PrepaidCardIssuancePushBroker& PrepaidCardIssuancePushBroker::instance() {
    static PrepaidCardIssuancePushBroker broker;
    return broker;
}

PrepaidCardIssuancePushBroker::PrepaidCardIssuancePushBroker() = default;
PrepaidCardIssuancePushBroker::~PrepaidCardIssuancePushBroker() = default;

void PrepaidCardIssuancePushBroker::publish(const PrepaidCardIssuanceDto& issuance) {
    if (!issuance.isCompletedWithCards()) return;
    const QString orderId = issuance.orderId;
    const QString signature = issuance.signature();
    if (auto tombstone = tombstones_.value(orderId)) {
        Log::d(QStringLiteral("Ignored finalized prepaid card issuance event for %1 (%2)")
                   .arg(orderId,
                        tombstone->outcome == Outcome::completed ? QStringLiteral("completed")
                                                                 : QStringLiteral("abandoned")),
               kIssuanceLogTag);
        return;
    }
    if (auto cached = cache_.value(orderId); cached && cached->signature == signature) {
        Log::d(QStringLiteral("Ignored duplicate prepaid card issuance event for ") + orderId,
               kIssuanceLogTag);
        return;
    }
    auto entry = std::make_shared<Cached>();
    entry->issuance = issuance;
    entry->signature = signature;
    entry->timer = Clock::instance().createTimer();
    entry->timer->setSingleShot(true);
    // Only this entry may expire itself: a newer report of the order has its own timer.
    std::weak_ptr<Cached> weak = entry;
    connect(entry->timer.get(), &ClockTimer::timeout, this, [this, orderId, weak] {
        auto current = cache_.value(orderId);
        if (current && current == weak.lock()) cache_.remove(orderId);
    });
    entry->timer->start(kCacheLife);
    cache_.insert(orderId, entry);  // drops (and stops) an older entry's timer
    emit published(issuance);
}

std::optional<PrepaidCardIssuanceDto> PrepaidCardIssuancePushBroker::take(const QString& orderId) {
    auto entry = cache_.take(orderId);
    if (!entry) return std::nullopt;
    return entry->issuance;
}

void PrepaidCardIssuancePushBroker::markConsumed(const PrepaidCardIssuanceDto& issuance) {
    if (!issuance.isCompletedWithCards()) return;
    finalize(issuance.orderId, Outcome::completed);
}

void PrepaidCardIssuancePushBroker::suppress(const QString& orderId) {
    if (orderId.isEmpty()) return;
    finalize(orderId, Outcome::abandoned);
}

void PrepaidCardIssuancePushBroker::clear() {
    cache_.clear();
    tombstones_.clear();
}

void PrepaidCardIssuancePushBroker::finalize(const QString& orderId, Outcome outcome) {
    cache_.remove(orderId);
    auto tombstone = std::make_shared<Tombstone>();
    tombstone->outcome = outcome;
    tombstone->token = ++nextToken_;
    tombstone->timer = Clock::instance().createTimer();
    tombstone->timer->setSingleShot(true);
    const std::uint64_t token = tombstone->token;
    connect(tombstone->timer.get(), &ClockTimer::timeout, this, [this, orderId, token] {
        auto current = tombstones_.value(orderId);
        if (current && current->token == token) tombstones_.remove(orderId);
    });
    tombstone->timer->start(kTombstoneLife);
    tombstones_.insert(orderId, tombstone);
}
