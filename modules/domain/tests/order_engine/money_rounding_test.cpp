#include "domain/order_engine/money_rounding.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "common/models/num_config.h"
#include "common/utils/number_format_utils.h"

namespace {

using Money::dec;
using Money::quotient;

struct ArithmeticCase {
    const char* name;
    Decimal value;
    const char* exact;
};

// Sums, differences and products exact on the shortest text of each double; quotients through a
// double.
const ArithmeticCase kArithmeticCases[] = {
    {"PointOnePlusPointTwo", dec(0.1) + dec(0.2), "0.3"},
    {"PointThreeMinusPointOne", dec(0.3) - dec(0.1), "0.2"},
    {"ThreeTimesOnePointOne", Decimal(3) * dec(1.1), "3.3"},
    {"SevenHundredthsTimesAHundred", dec(0.07) * Decimal(100), "7"},
    {"PriceTimesTaxRate", dec(19.99) * quotient(8.25, 100), "1.649175"},
    {"ManyCents", dec(0.01) * Decimal(1000000) - dec(9999.99), "0.01"},
    {"AThirdThroughADouble", quotient(1, 3), "0.3333333333333333"},
    {"TwoThirdsThroughADouble", quotient(Decimal(2), Decimal(3)), "0.6666666666666666"},
    {"ARateFactorQuotientIsADouble", quotient(110, 1.1), "99.99999999999999"},
    {"ByZeroIsZero", quotient(5, 0), "0"},
    {"NoNumberIsZero", dec(std::nan("")) + quotient(std::numeric_limits<double>::infinity(), 2),
     "0"},
    {"LargeAmounts", dec(9007199254740993.0) + dec(1e20), "100009007199254740992"},
};

class MoneyArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(MoneyArithmetic, IsExact) {
    EXPECT_EQ(GetParam().value.toString().toStdString(), GetParam().exact);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoneyArithmetic, ::testing::ValuesIn(kArithmeticCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RoundingCase {
    const char* text;
    double value;
    int places;
    double expected;       // both entry points of the money core
    double binaryPrecise;  // precise() of the display code: the double's binary value
};

// The pinned halves. The money core rounds a double as the decimal its shortest text shows, so
// a half rounds away from zero whether it was computed exactly or came back as a double.
const RoundingCase kRoundingCases[] = {
    {"1.005", 1.005, 2, 1.01, 1.00},         {"2.675", 2.675, 2, 2.68, 2.67},
    {"0.285", 0.285, 2, 0.29, 0.28},         {"-1.005", -1.005, 2, -1.01, -1.00},
    {"2.5", 2.5, 0, 3, 3},                   {"-2.5", -2.5, 0, -3, -3},
    {"10500.5", 10500.5, 0, 10501, 10501},   {"1.2345", 1.2345, 3, 1.235, 1.234},
    {"0.125", 0.125, 2, 0.13, 0.13},
};

TEST(MoneyRounding, HalvesGoAwayFromZeroAtBothEntryPoints) {
    for (const RoundingCase& c : kRoundingCases) {
        SCOPED_TRACE(testing::Message() << c.text << " to " << c.places);
        const MoneyRounding rounding = MoneyRounding::withPlaces(c.places);
        EXPECT_EQ(rounding.of(Decimal::tryParse(QString::fromLatin1(c.text)).value()), c.expected);
        EXPECT_EQ(rounding.of(dec(c.value)), c.expected);
        EXPECT_EQ(rounding.ofDouble(c.value), c.expected);

        NumConfig config;
        config.currencyDecimal = QStringLiteral("always");
        config.currencyNumberOfDecimalPlaces = c.places;
        const NumConfig saved = NumConfig::current();
        NumConfig::setCurrent(config);
        EXPECT_EQ(precise(c.value), c.binaryPrecise);
        EXPECT_EQ(MoneyRounding::current().ofDouble(c.value), c.expected);
        NumConfig::setCurrent(saved);
    }
}

TEST(MoneyRounding, TheDongAndNeverRoundToWholeUnitsWithoutNegativeZero) {
    NumConfig never;
    never.currencyDecimal = QStringLiteral("never");
    never.currencyNumberOfDecimalPlaces = 2;
    const MoneyRounding whole(never);
    EXPECT_EQ(whole.places(), 0);
    EXPECT_EQ(whole.ofDouble(1.5), 2);
    EXPECT_EQ(Money::wholeUnits(-0.4), 0);
    EXPECT_FALSE(std::signbit(Money::wholeUnits(-0.4)));
    EXPECT_FALSE(std::signbit(MoneyRounding::withPlaces(2).ofDouble(-0.001)));
    EXPECT_FALSE(std::signbit(Money::clean(-0.0)));
    EXPECT_EQ(Money::clean(std::nan("")), 0);
}

}  // namespace
