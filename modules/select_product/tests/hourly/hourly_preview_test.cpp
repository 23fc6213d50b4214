#include <gtest/gtest.h>

#include "../select_product_fixture.h"
#include "select_product/hourly/hourly_product_preview_page.h"

namespace {

PriceAdjustment hourlyBand(std::optional<std::int64_t> type, const char* from, const char* to,
                           std::optional<double> percent, std::optional<double> amount,
                           std::optional<std::vector<std::int64_t>> days = std::nullopt) {
    PriceAdjustment band;
    band.timeApplyType = type;
    if (from) band.timeFrom = QString::fromLatin1(from);
    if (to) band.timeTo = QString::fromLatin1(to);
    band.adjustmentPercent = percent;
    band.adjustmentPrice = amount;
    band.dayOfWeek = std::move(days);
    return band;
}

}  // namespace

TEST_F(PickTest, HourlyBandsAreLabelledAndPricedFromTheBasePrice) {
    struct Case {
        const char* name;
        PriceAdjustment band;
        QString label;
        double price;  // of a base of 200
    };
    const Case cases[] = {
        {"whole days on the weekend", hourlyBand(1, nullptr, nullptr, 20, std::nullopt, {{6, 7}}),
         QStringLiteral("Cả ngày (T7, CN)"), 240},
        {"an evening, seconds cut, no days", hourlyBand(2, "18:00:00", "22:00", std::nullopt, -10),
         QStringLiteral("Từ 18:00 đến 22:00 "), 190},
        {"percent 0 falls back to the amount", hourlyBand(1, nullptr, nullptr, 0, 50),
         QStringLiteral("Cả ngày "), 250},
        {"a percent wins over the amount", hourlyBand(1, nullptr, nullptr, 10, 50),
         QStringLiteral("Cả ngày "), 220},
        {"unknown day numbers written as they are",
         hourlyBand(2, "0800", "1000", std::nullopt, std::nullopt, {{1, 9}}),
         QStringLiteral("Từ 0800 đến 1000 (T2, 9)"), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HourlyPreviewRules::label(c.band), c.label);
        EXPECT_DOUBLE_EQ(HourlyPreviewRules::adjustedPrice(200, c.band), c.price);
    }
}

TEST_F(PickTest, TheTableOpensWithTheFirstMinutesOnlyWhenTheyCost) {
    Product room = pickProduct(1, {pickUnit(1, "giờ", 100000)}, {}, 10);
    room.unitName = QStringLiteral("giờ");
    EXPECT_EQ(HourlyPreviewRules::rows(room).size(), 1u);
    EXPECT_EQ(HourlyPreviewRules::rows(room)[0].first, S::current().defaultPrice());

    room.openPrice = 300;
    room.openPricingOnTime = 60;
    const auto rows = HourlyPreviewRules::rows(room);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, QStringLiteral("60 phút đầu tiên"));
    EXPECT_FALSE(rows[0].second.contains(QStringLiteral("/")));
}
