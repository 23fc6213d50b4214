#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/entities/catalogue/product.h"  // PriceAdjustment, the product's band rules

// The time being billed on an hourly line. A null end means the clock is running.
struct TimeSession {
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;

    Json toJson() const;
    static TimeSession fromJson(const Json& map);
    friend bool operator==(const TimeSession&, const TimeSession&) = default;
};

// One priced band of a time session.
struct BreakdownItem {
    QDateTime startTime;
    QDateTime endTime;
    std::int64_t durationMinutes = 0;
    double rate = 0;   // per unit length
    double price = 0;  // the band's amount
    QString name;
    bool isOpenDoorPrice = false;
    std::int64_t roundedDuration = 0;  // minutes including rounding up to billing blocks
    double roundedPrice = 0;

    Json toJson() const;
    // Missing times read as `now`.
    static BreakdownItem fromJson(const Json& map, const QDateTime& now);
    friend bool operator==(const BreakdownItem&, const BreakdownItem&) = default;
};

// The time record of an hourly line (`OrderItem::timeOfUse`).
struct TimeServiceInfo {
    std::int64_t billingBlockTime = 0;    // minutes; 0 bills the minutes as used
    double openPrice = 0;                 // flat price of the opening period
    std::int64_t openPricingOnTime = 0;   // minutes of the opening period
    std::vector<PriceAdjustment> priceAdjustments;  // in priority order
    std::optional<TimeSession> session;
    std::vector<BreakdownItem> breakdown;
    bool isBreakdownFinalized = false;
    std::optional<double> policyBasePrice;  // replaces the product price when set

    Json toJson() const;
    static TimeServiceInfo fromJson(const Json& map, const QDateTime& now);

    struct Changes {
        std::optional<std::optional<TimeSession>> session;
        std::optional<std::vector<BreakdownItem>> breakdown;
        std::optional<bool> isBreakdownFinalized;
        std::optional<double> policyBasePrice;
        bool clearPolicyBasePrice = false;
    };
    TimeServiceInfo copyWith(const Changes& changes) const;

    friend bool operator==(const TimeServiceInfo&, const TimeServiceInfo&) = default;
};

// Local date-times as ISO-8601 text ("2024-05-01T10:20:00.000"); null for text that does not
// parse.
namespace TimeServiceText {
QString format(const QDateTime& time);
std::optional<QDateTime> parse(const Json& value);
}  // namespace TimeServiceText
