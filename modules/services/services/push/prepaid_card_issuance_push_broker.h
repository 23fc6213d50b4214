#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/customer/prepaid_cards.h"

class ClockTimer;

// The one entry point for finished prepaid-card issuances, whichever feed reports them (the
// push message and the shop device channel both call publish). Each distinct report of an order
// is announced once on `published` (delivered during publish), kept for 60 s so that a waiting
// dialog opened later can take it, and once the dialog took the cards or was left the order is
// closed for 600 s so that late repeats change nothing.
class PrepaidCardIssuancePushBroker : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kCacheLife{60};
    static constexpr std::chrono::seconds kTombstoneLife{600};

    enum class Outcome { completed, abandoned };

    static PrepaidCardIssuancePushBroker& instance();
    PrepaidCardIssuancePushBroker();
    ~PrepaidCardIssuancePushBroker() override;

    void publish(const PrepaidCardIssuanceDto& issuance);
    // The cached report of the order, removed from the cache.
    std::optional<PrepaidCardIssuanceDto> take(const QString& orderId);
    // The dialog received these cards.
    void markConsumed(const PrepaidCardIssuanceDto& issuance);
    // The user left the dialog of the order.
    void suppress(const QString& orderId);
    // Forgets everything (sign-out, tests).
    void clear();

signals:
    void published(const PrepaidCardIssuanceDto& issuance);

private:
    struct Cached {
        PrepaidCardIssuanceDto issuance;
        QString signature;
        std::unique_ptr<ClockTimer> timer;
    };
    struct Tombstone {
        Outcome outcome;
        std::uint64_t token;
        std::unique_ptr<ClockTimer> timer;
    };

    void finalize(const QString& orderId, Outcome outcome);

    QHash<QString, std::shared_ptr<Cached>> cache_;
    QHash<QString, std::shared_ptr<Tombstone>> tombstones_;
    std::uint64_t nextToken_ = 0;
};
