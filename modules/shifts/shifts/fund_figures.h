#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct AssetInfoDto;

// How a difference is coloured: nothing counted, matched, surplus, shortfall.
enum class FundDifferenceTone { none, matched, surplus, shortfall };

// One fund's figures at shift close: what it should hold and what was counted. Absent amounts
// and counts are 0; a difference is counted − expected and none while nothing readable was
// counted.
struct FundFigures {
    double incurred = 0;
    double expectedAmount = 0;
    std::int64_t incurredOrders = 0;
    std::int64_t expectedOrders = 0;
    std::optional<double> countedAmount;
    std::optional<double> countedOrders;
    std::optional<double> amountDifference;
    std::optional<double> ordersDifference;

    // `countedAmountText` and `countedOrdersText` as typed in the fund's two count fields.
    static FundFigures of(const AssetInfoDto& fund, const QString& countedAmountText = {},
                          const QString& countedOrdersText = {});
    // With a partner discount the incurred amount follows the fund's partner type ("after"
    // takes the amount after the discount; anything else, absence included, the one before).
    static double incurredAmount(const AssetInfoDto& fund);
    // Whether the fund offers the before/after choice.
    static bool hasPartnerDiscount(const AssetInfoDto& fund);

    static FundDifferenceTone tone(std::optional<double> difference);
    // "+" before a surplus, the empty text for none.
    static QString differenceText(std::optional<double> difference, bool isCurrency);
};
