#include "domain/order_engine/hourly_pricing.h"

#include <gtest/gtest.h>

#include "order_engine_fakes.h"

namespace {

struct HourlySetup {
    EngineFakeLookups lookups;
    OrderMoneyContext context = engineContext(lookups);
    TimeServiceInfo info;
    OrderItem line = engineLine("H", 0);

    HourlySetup() {
        lookups.units[5] = engineHourUnit(5);
        line.productType = 10;
        line.productPrice = 60000;
        line.unitId = 5;
    }
    void session(const QDateTime& start, std::optional<QDateTime> end) {
        info.session = TimeSession{start, end};
        line.timeOfUse = QString::fromStdString(info.toJson().dump());
    }
    HourlyPriceBreakdownResult price() {
        line.timeOfUse = QString::fromStdString(info.toJson().dump());
        return TimeServiceCalculate::breakdownAndCalculateTotalPrice(line, context);
    }
};

QDateTime hourlyAt(int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute, second));
}

PriceAdjustment hourlyBandRule(const QString& from, const QString& to, double percent) {
    PriceAdjustment rule;
    rule.id = 1;
    rule.name = QStringLiteral("Khung giờ");
    rule.timeApplyType = 2;
    rule.timeFrom = from;
    rule.timeTo = to;
    rule.adjustmentPercent = percent;
    return rule;
}

struct HourlyBand {
    QDateTime start;
    QDateTime end;
    double price;
    bool opening;
};

void hourlyExpectBands(const HourlyPriceBreakdownResult& result,
                       const std::vector<HourlyBand>& bands) {
    ASSERT_EQ(result.breakdown.size(), bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result.breakdown[i].startTime, bands[i].start);
        EXPECT_EQ(result.breakdown[i].endTime, bands[i].end);
        EXPECT_EQ(result.breakdown[i].price, bands[i].price);
        EXPECT_EQ(result.breakdown[i].isOpenDoorPrice, bands[i].opening);
    }
}

TEST(HourlyPricing, AFewSecondsBillOneMinute) {
    HourlySetup s;
    s.session(hourlyAt(1, 10, 0, 5), hourlyAt(1, 10, 0, 59));
    const HourlyPriceBreakdownResult r = s.price();
    EXPECT_EQ(r.usedMinutes, 1);
    hourlyExpectBands(r, {{hourlyAt(1, 10, 0), hourlyAt(1, 10, 1), 1000, false}});
    EXPECT_EQ(s.line.unitTime, 1);  // the unit is copied onto the line
}

TEST(HourlyPricing, HoursOfOneRateMergeIntoOneBand) {
    HourlySetup s;
    s.session(hourlyAt(1, 10, 20), hourlyAt(1, 12, 50));
    const HourlyPriceBreakdownResult r = s.price();
    hourlyExpectBands(r, {{hourlyAt(1, 10, 20), hourlyAt(1, 12, 50), 150000, false}});
    EXPECT_EQ(r.breakdown[0].name, QStringLiteral("Giá cơ bản"));
    EXPECT_EQ(r.totalPrice, 150000);
}

TEST(HourlyPricing, ABandRuleSplitsTheSessionAtItsBounds) {
    HourlySetup s;
    s.info.priceAdjustments = {hourlyBandRule("11:00", "12:00", 50)};
    s.session(hourlyAt(1, 10, 20), hourlyAt(1, 12, 50));
    const HourlyPriceBreakdownResult r = s.price();
    hourlyExpectBands(r, {{hourlyAt(1, 10, 20), hourlyAt(1, 11, 0), 40000, false},
                          {hourlyAt(1, 11, 0), hourlyAt(1, 12, 0), 90000, false},
                          {hourlyAt(1, 12, 0), hourlyAt(1, 12, 50), 50000, false}});
    EXPECT_EQ(r.breakdown[1].name, QStringLiteral("Khung giờ"));
}

TEST(HourlyPricing, ANightBandRunsPastMidnightAndEachDayHasItsOwnBands) {
    HourlySetup s;
    s.info.priceAdjustments = {hourlyBandRule("22:00", "02:00", 100)};
    s.session(hourlyAt(1, 23, 0), hourlyAt(2, 0, 30));
    const HourlyPriceBreakdownResult r = s.price();
    hourlyExpectBands(r, {{hourlyAt(1, 23, 0), hourlyAt(2, 0, 0), 120000, false},
                          {hourlyAt(2, 0, 0), hourlyAt(2, 0, 30), 60000, false}});
}

TEST(HourlyPricing, TheOpeningPeriodRunsOnPastMidnightChargedOnce) {
    HourlySetup s;
    s.info.openPrice = 50000;
    s.info.openPricingOnTime = 45;
    s.session(hourlyAt(1, 23, 30), hourlyAt(2, 0, 30));
    const HourlyPriceBreakdownResult r = s.price();
    hourlyExpectBands(r, {{hourlyAt(1, 23, 30), hourlyAt(2, 0, 0), 50000, true},
                          {hourlyAt(2, 0, 0), hourlyAt(2, 0, 15), 0, true},
                          {hourlyAt(2, 0, 15), hourlyAt(2, 0, 30), 15000, false}});
    EXPECT_EQ(r.breakdown[0].name, QStringLiteral("45 phút đầu tiên"));
    EXPECT_EQ(r.totalPrice, 65000);
}

TEST(HourlyPricing, BillingBlocksRoundTheLastTimedBandUp) {
    HourlySetup s;
    s.info.billingBlockTime = 30;
    s.session(hourlyAt(1, 10, 0), hourlyAt(1, 11, 1));
    const HourlyPriceBreakdownResult r = s.price();
    EXPECT_EQ(r.usedMinutes, 61);
    EXPECT_EQ(r.billedMinutes, 90);
    ASSERT_EQ(r.breakdown.size(), 1u);
    EXPECT_EQ(r.breakdown[0].roundedDuration, 90);
    EXPECT_EQ(r.breakdown[0].roundedPrice, 90000);
    EXPECT_EQ(r.totalPrice, 90000);

    s.info.openPrice = 70000;
    s.info.openPricingOnTime = 120;  // every band is an opening band: nothing to round
    EXPECT_EQ(s.price().totalPrice, 70000);
}

TEST(HourlyPricing, ARunningSessionEndsNowAndAMissingUnitIsReported) {
    HourlySetup s;
    s.session(hourlyAt(1, 12, 0), std::nullopt);  // the context's clock says 13:00
    EXPECT_EQ(s.price().totalPrice, 60000);
    s.line.unitId = 99;
    const HourlyPriceBreakdownResult r = s.price();
    EXPECT_TRUE(r.unitMissing);
    EXPECT_FALSE(s.line.unitTime.has_value());
    EXPECT_EQ(TimeServiceCalculate::splitByBreakdown(s.line, s.context, [] { return QString(); })
                  .front()
                  .timeOfUse,
              s.line.timeOfUse);
}

TEST(HourlyPricing, ASessionEndingBeforeItStartsPricesNothing) {
    HourlySetup s;
    s.session(hourlyAt(1, 12, 0), hourlyAt(1, 11, 0));
    const HourlyPriceBreakdownResult r = s.price();
    EXPECT_TRUE(r.breakdown.empty());
    EXPECT_EQ(r.totalPrice, 0);
}

TEST(HourlyPricing, SplittingGivesALinePerBandAndOnlyTheFirstKeepsThePolicyPrice) {
    HourlySetup s;
    s.info.policyBasePrice = 30000;
    s.info.priceAdjustments = {hourlyBandRule("11:00", "12:00", 100)};
    s.session(hourlyAt(1, 10, 0), hourlyAt(1, 12, 30));
    int next = 0;
    const std::vector<OrderItem> lines = TimeServiceCalculate::splitByBreakdown(
        s.line, s.context, [&] { return QStringLiteral("N%1").arg(++next); });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].orderProductLocalId, QStringLiteral("H"));
    EXPECT_EQ(lines[1].orderProductLocalId, QStringLiteral("N1"));
    EXPECT_EQ(lines[2].orderProductLocalId, QStringLiteral("N2"));
    const double prices[] = {30000, 60000, 30000};
    const double quantities[] = {1, 1, 0.5};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].price, prices[i]);
        EXPECT_EQ(lines[i].number, quantities[i]);
        const std::optional<TimeServiceInfo> record =
            TimeServiceCalculate::timeServiceInfo(lines[i], s.context.now);
        ASSERT_TRUE(record);
        EXPECT_TRUE(record->isBreakdownFinalized);
        EXPECT_EQ(record->breakdown.size(), 1u);
        EXPECT_EQ(record->policyBasePrice.has_value(), i == 0);
    }
}

TEST(TimeServiceRecord, WritesItsKeysInOrderAndReadsWhatItWrote) {
    TimeServiceInfo info;
    info.billingBlockTime = 15;
    info.priceAdjustments = {hourlyBandRule("08:00", "10:00", 10)};
    info.session = TimeSession{hourlyAt(1, 8, 0), std::nullopt};
    const Json json = info.toJson();
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"billing_block_time", "open_price",
                                              "open_pricing_on_time", "price_adjustments",
                                              "session", "breakdown", "is_breakdown_finalized"}));
    EXPECT_EQ(json["session"]["start"], "2024-05-01T08:00:00.000");
    EXPECT_TRUE(TimeServiceInfo::fromJson(json, {}) == info);
}

}  // namespace
