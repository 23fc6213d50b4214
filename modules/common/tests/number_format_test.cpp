#include <gtest/gtest.h>

#include "values_test_print.h"

#include "common/models/num_config.h"
#include "common/utils/decimal.h"
#include "common/utils/double_text.h"
#include "common/utils/number_format_utils.h"

#include <cmath>

namespace {

// Sets a number format for one test and puts the previous one back.
class NumberFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = NumConfig::current();
        NumConfig c;  // "," and ".", unit "đ", both modes not-zero with 2 places
        c.displayCurrencyUnit = 1;
        NumConfig::setCurrent(c);
    }
    void TearDown() override { NumConfig::setCurrent(saved_); }
    void change(const std::function<void(NumConfig&)>& edit) {
        NumConfig c = NumConfig::current();
        edit(c);
        NumConfig::setCurrent(c);
    }

    NumConfig saved_;
};

NumberFormatOptions numberFormatPlain() {
    NumberFormatOptions o;
    o.isCurrency = false;
    return o;
}

NumberFormatOptions numberFormatSigned() {
    NumberFormatOptions o;
    o.showPositiveSign = true;
    return o;
}

}  // namespace

TEST(NumConfig, StartsAsTheBuiltInFormatAndBuildsPatterns) {
    const NumConfig c;
    EXPECT_EQ(c.currencyUnit, "đ");
    EXPECT_EQ(c.displayCurrencyUnit, 0);
    EXPECT_EQ(NumConfig::patternOf("always", 2), "#,##0.00");
    EXPECT_EQ(NumConfig::patternOf("not-zero", 3), "#,##0.###");
    EXPECT_EQ(NumConfig::patternOf("never", 2), "#,##0");
    EXPECT_EQ(NumConfig::patternOf("always", 0), "#,##0.");
    EXPECT_EQ(NumConfig::patternOf("odd", 2), "#,##0");
    NumConfig dots;
    dots.thousandsSeparator = ".";
    EXPECT_EQ(dots.separatorFormatLocale(), "vi_VN");
    dots.thousandsSeparator = " ";
    EXPECT_EQ(dots.separatorFormatLocale(), "vi_VN");
    EXPECT_EQ(NumConfig().separatorFormatLocale(), "en_US");

    const NumConfig fromShop = NumConfig::fromShopOptions(Json{
        {"thousands_separator", "."}, {"decimal_separator", ","}, {"currency_decimal", "never"}});
    EXPECT_EQ(fromShop.thousandsSeparator, ".");
    EXPECT_EQ(fromShop.displayCurrencyUnit, 1);  // the shop record's own default
    EXPECT_EQ(fromShop.getDecimalType(), DecimalEnum::never);
}

TEST_F(NumberFormatTest, FormatsTheDocumentedExamples) {
    const std::pair<double, const char*> cases[] = {
        {1234567, "1,234,567đ"}, {1234.5, "1,234.5đ"}, {1234.567, "1,234.57đ"},
        {-1234, "-1,234đ"},      {-123, "-123đ"},      {0, "0đ"},
        {-0.001, "0đ"},          {100, "100đ"},        {999999.999, "1,000,000đ"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(NumberFormatUtils::format(value), text);
    EXPECT_EQ(NumberFormatUtils::format(std::optional<double>{}), "0đ");
    EXPECT_EQ(NumberFormatUtils::format(QStringLiteral("1,000")), "0đ");
    EXPECT_EQ(NumberFormatUtils::format(QStringLiteral("12.5")), "12.5đ");
    EXPECT_EQ(NumberFormatUtils::format(1234.5, numberFormatPlain()), "1,234.5");
    EXPECT_EQ(NumberFormatUtils::format(5, numberFormatSigned()), "+5đ");
    EXPECT_EQ(NumberFormatUtils::format(0, numberFormatSigned()), "0đ");
    EXPECT_EQ(NumberFormatUtils::formatInput(1234.5), "1,234.5");
}

TEST_F(NumberFormatTest, DecimalModesAndUnitPlacement) {
    change([](NumConfig& c) { c.currencyDecimal = "always"; });
    EXPECT_EQ(NumberFormatUtils::format(1234), "1,234.00đ");
    change([](NumConfig& c) { c.currencyDecimal = "unknown-mode"; });
    EXPECT_EQ(NumberFormatUtils::format(1234), "1,234.00đ");  // unknown modes write as always
    change([](NumConfig& c) { c.currencyDecimal = "never"; });
    EXPECT_EQ(NumberFormatUtils::format(2.5), "3đ");
    // Rounded once, to a whole number: 2.499 is 2 (not 2.50 and then 3).
    EXPECT_EQ(NumberFormatUtils::format(2.499), "2đ");
    EXPECT_EQ(NumberFormatUtils::format(-2.5), "-3đ");
    change([](NumConfig& c) {
        c.currencyDecimal = "not-zero";
        c.isLeft = true;
    });
    EXPECT_EQ(NumberFormatUtils::format(-5), "đ-5");
    change([](NumConfig& c) {
        c.isLeft = false;
        c.thousandsSeparator = ".";
        c.decimalSeparator = ",";
    });
    EXPECT_EQ(NumberFormatUtils::format(-1234567.5), "-1.234.567,5đ");
    NumberFormatOptions custom;
    custom.customDecimalType = DecimalEnum::always;
    custom.customFractionDigits = 3;
    EXPECT_EQ(NumberFormatUtils::format(1.5, custom), "1,500đ");
}

TEST_F(NumberFormatTest, ShortensLargeAmountsWithLetters) {
    change([](NumConfig& c) { c.displayReducePrice = 1; });
    const std::pair<double, const char*> cases[] = {
        {1500000, "1.5Mđ"},
        {999, "999đ"},
        {-2000, "-2Kđ"},
        {1234567890123, "1.23Tđ"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(NumberFormatUtils::format(value), text);
    EXPECT_EQ(NumberFormatUtils::formatInput(1234.5), "1,234.5");
    EXPECT_EQ(NumberFormatUtils::format(1500000, numberFormatPlain()), "1,500,000");
    change([](NumConfig& c) { c.currencyNumberOfDecimalPlaces = 0; });
    EXPECT_EQ(NumberFormatUtils::format(10000000), "10Mđ");
    EXPECT_EQ(NumberFormatUtils::format(100), "100đ");
    EXPECT_EQ(NumberFormatUtils::format(1500000), "2Mđ");
}

TEST_F(NumberFormatTest, Percentages) {
    EXPECT_EQ(NumberFormatUtils::formatPercent(1, 3), "33.33%");
    EXPECT_EQ(NumberFormatUtils::formatPercent(1, 3, true), "33%");
    EXPECT_EQ(NumberFormatUtils::formatPercent(5, 0), "");
    EXPECT_EQ(NumberFormatUtils::formatPercent(-5, 0), "");
    EXPECT_EQ(NumberFormatUtils::formatPercent(0, 0), "0%");
    EXPECT_EQ(NumberFormatUtils::formatPercent(25, 10), "250%");
    EXPECT_EQ(NumberFormatUtils::formatPercent(150000, 10), "1,500,000%");
}

TEST_F(NumberFormatTest, ParsesWhatUsersTypeInTheShopsFormat) {
    EXPECT_EQ(NumberFormatUtils::parseDouble(QStringLiteral("1,234.5đ")), 1234.5);
    EXPECT_EQ(NumberFormatUtils::parseDouble(QStringLiteral("1.5K")), 1500);
    EXPECT_EQ(NumberFormatUtils::parseDouble(QStringLiteral("1.5k")), std::nullopt);
    EXPECT_EQ(NumberFormatUtils::parseDouble(QStringLiteral(",")), std::nullopt);
    EXPECT_EQ(NumberFormatUtils::parseDouble(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(NumberFormatUtils::parseDouble(Json(true)), std::nullopt);
    EXPECT_EQ(NumberFormatUtils::parseDouble(Json(7)), 7.0);
    EXPECT_EQ(NumberFormatUtils::parseInt(QStringLiteral("2.9M")), 2900000);
    EXPECT_EQ(NumberFormatUtils::parseInt(Json(2.9)), 2);
    EXPECT_EQ(NumberFormatUtils::parseInt(QStringLiteral("99999999999999999999")), std::nullopt);
    change([](NumConfig& c) {
        c.thousandsSeparator = ".";
        c.decimalSeparator = ",";
    });
    EXPECT_EQ(NumberFormatUtils::parseDouble(QStringLiteral("1.234,5")), 1234.5);
    // What the formatter writes reads back to the same value.
    for (double v : {0.0, 12.5, -1234567.25, 1000.0, 0.01}) {
        EXPECT_EQ(NumberFormatUtils::parseDouble(NumberFormatUtils::format(v)), v) << v;
    }
}

TEST_F(NumberFormatTest, TrimZeroAndPrecise) {
    EXPECT_EQ(trimZero(10.0), "10");
    EXPECT_EQ(trimZero(10.50), "10.5");
    EXPECT_EQ(trimZero(100, 0), "100");
    EXPECT_EQ(trimZero(0.125), "0.13");
    EXPECT_EQ(trimZero(-0.001), "0");
    EXPECT_EQ(precise(1.005), 1.0);
    EXPECT_EQ(precise(2.675), 2.67);  // the stored value lies below 2.675
    EXPECT_EQ(precise(0.125), 0.13);
    EXPECT_EQ(precise(-2.5), -2.5);
    change([](NumConfig& c) { c.currencyDecimal = "never"; });
    EXPECT_EQ(precise(2.5), 3.0);
    EXPECT_EQ(precise(2.499), 2.0);
    EXPECT_TRUE(isNullOrZero(std::nullopt));
    EXPECT_TRUE(isNullOrZero(0.0));
    EXPECT_TRUE(isNotNullOrZero(std::nan("")));
}

TEST_F(NumberFormatTest, DecimalIsExact) {
    EXPECT_EQ(toDec(1.005).precise().toString(), "1.01");
    EXPECT_EQ(toDec(0.1) + toDec(0.2), toDec(0.3));
    EXPECT_EQ((toDec(std::int64_t(1)) / Decimal(3)).toDec().toString(), "0.3333333333333333");
    EXPECT_EQ(Decimal::fraction(1, 3).toStringAsFixed(4), "0.3333");
    EXPECT_EQ(toDec(-2.5).round(0).toString(), "-3");
    EXPECT_EQ(toDec(2.5).precise(DecimalEnum::never).toString(), "3");
    EXPECT_EQ(Decimal::tryParse(u"1e3")->toString(), "1000");
    EXPECT_EQ(Decimal::tryParse(u"-.5")->toString(), "-0.5");
    EXPECT_FALSE(Decimal::tryParse(u"1,5"));
    EXPECT_EQ(toDec(0.1).toDouble(), 0.1);
    EXPECT_EQ(Decimal::fraction(2, 3).toDouble(), 2.0 / 3.0);
    EXPECT_TRUE(toDec(1e-300).toDouble() == 1e-300);
    EXPECT_LT(toDec(1.5), toDec(2.0));
    EXPECT_THROW(Decimal(1) / Decimal(0), std::domain_error);
    EXPECT_THROW(Decimal::fromDouble(std::nan("")), std::domain_error);
    EXPECT_EQ(Decimal(std::int64_t(9007199254740993)).toString(), "9007199254740993");
}

// Values that fit 128 bits are kept as integers with a decimal count, the rest as fractions; both
// forms must give the same answers, also when a result crosses from one to the other.
TEST(DecimalForms, SmallAndLargeValuesAgree) {
    const Decimal big = Decimal::tryParse(u"123456789012345678901234567890.125").value();
    const Decimal huge = toDec(1e300);
    const Decimal tiny = toDec(1e-300);
    struct Case {
        const char* name;
        Decimal value;
        const char* text;
    };
    const Case cases[] = {
        {"ProductOfLargeValues", big * big,
         "15241578753238836750495351562567062984754991619600327694072.515625"},
        {"BackToSmall", big * big / big, "123456789012345678901234567890.125"},
        {"HugeTimesTiny", huge * tiny, "1"},
        {"SumAcrossForms", huge - huge + toDec(0.5), "0.5"},
        {"NegatedSmall", -toDec(2.25), "-2.25"},
        {"FractionBecomesDecimal", Decimal::fraction(3, 8), "0.375"},
        {"RoundedLarge", big.round(2), "123456789012345678901234567890.13"},
        {"RoundedNegativeHalf", toDec(-0.125).round(2), "-0.13"},
        {"NoNegativeZero", toDec(-0.001).round(2), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.toString().toStdString(), c.text);
    }
    EXPECT_EQ(big * big / big, big);
    EXPECT_LT(tiny, toDec(1e-299));
    EXPECT_GT(big, toDec(1e29));
    EXPECT_EQ(Decimal(mpq_class(1, 4)), toDec(0.25));
    EXPECT_EQ((huge * huge / huge).toDouble(), 1e300);
    EXPECT_EQ(toDec(123456.789).toDouble(), 123456.789);
    EXPECT_EQ(Decimal::fraction(1, 3).toStringAsFixed(3), "0.333");
    EXPECT_EQ(toDec(2.5).toStringAsFixed(0), "3");
    EXPECT_EQ(toDec(0.1).toStringAsFixed(3), "0.100");
    EXPECT_TRUE((big * Decimal(8)).isInteger());
    EXPECT_FALSE(big.isInteger());
    EXPECT_EQ(toDec(-0.0).sign(), 0);
    EXPECT_FALSE(std::signbit((toDec(0.1) - toDec(0.1)).toDouble()));
}

// The quick ways into the exact form give the value of the double's shortest text, as the
// general way through the text does.
TEST(DecimalForms, FromDoubleAgreesWithTheShortestText) {
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const double scales[] = {1, 10, 100, 1000, 10000, 1e7, 3};
        const double v = i % 3 == 0
                             ? double(std::int64_t(seed >> 20) % 100000000000) / scales[i % 7]
                             : std::ldexp(double(seed >> 11), int(seed % 90) - 70) *
                                   (i % 2 ? -1 : 1);
        const Decimal viaText = Decimal::tryParse(DoubleText::shortest(v)).value();
        ASSERT_EQ(Decimal::fromDouble(v), viaText) << DoubleText::shortest(v).toStdString();
        ASSERT_EQ(viaText.toDouble(), v);
    }
}
