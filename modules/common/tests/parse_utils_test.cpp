#include <gtest/gtest.h>

#include "values_test_print.h"

#include "common/utils/double_text.h"
#include "common/utils/parse_utils.h"

namespace {

Json parseUtilsJ(const char* text) {
    return Json::parse(text);
}

struct IdOnly {
    std::int64_t id;
};
IdOnly readIdOnly(const Json& j) {
    return {ParseUtils::getInt(j.at("id")).value_or(-1)};
}

}  // namespace

TEST(DoubleText, ShortestRoundTripInTheSystemsForm) {
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0"},
        {0.1, "0.1"},
        {1234.5, "1234.5"},
        {0.3, "0.3"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-7"},
        {1e-7, "1e-7"},
        {0.000001, "0.000001"},
        {123456789012345680000.0, "123456789012345680000.0"},
        {-2.5, "-2.5"},
        {-0.0, "-0.0"},
        {100.0, "100.0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(DoubleText::shortest(value), text) << text;
}

TEST(DoubleText, FixedRoundsTheExactBinaryValueHalfAwayFromZero) {
    const std::tuple<double, int, const char*> cases[] = {
        {2.5, 0, "3"},        {-2.5, 0, "-3"},     {0.125, 2, "0.13"},
        {1.005, 2, "1.00"},   {2.499, 2, "2.50"},  {1234.567, 2, "1234.57"},
        {0, 2, "0.00"},       {-0.001, 2, "0.00"}, {1e22, 1, "10000000000000000000000.0"},
        {5e-324, 3, "0.000"}, {0.5, 0, "1"},
    };
    for (const auto& [value, digits, text] : cases) {
        EXPECT_EQ(DoubleText::fixed(value, digits), text) << value << " " << digits;
    }
}

TEST(ParseUtils, ScalarReadersAnswerAsSpecified) {
    EXPECT_EQ(ParseUtils::getString("null"), std::nullopt);
    EXPECT_EQ(ParseUtils::getString(""), "");
    EXPECT_EQ(ParseUtils::getString(0), "0");
    EXPECT_EQ(ParseUtils::getString(2.5), "2.5");
    EXPECT_EQ(ParseUtils::getString(1.0), "1.0");
    EXPECT_EQ(ParseUtils::getString(Json()), std::nullopt);
    // An object or array read as text is its JSON text.
    EXPECT_EQ(ParseUtils::getString(parseUtilsJ(R"({"a":[1,2.0]})")), R"({"a":[1,2.0]})");

    EXPECT_EQ(ParseUtils::getInt(3.9), 3);
    EXPECT_EQ(ParseUtils::getInt(-3.9), -3);
    EXPECT_EQ(ParseUtils::getInt(true), 1);
    EXPECT_EQ(ParseUtils::getInt("12.7"), 12);
    EXPECT_EQ(ParseUtils::getInt(" 42 "), 42);
    EXPECT_EQ(ParseUtils::getInt("0x1F"), 31);
    EXPECT_EQ(ParseUtils::getInt("abc"), std::nullopt);
    EXPECT_EQ(ParseUtils::getInt(Json()), std::nullopt);
    // Huge or non-finite reals have no whole-number value: null, never undefined behaviour.
    EXPECT_EQ(ParseUtils::getInt(1e30), std::nullopt);
    EXPECT_EQ(ParseUtils::getInt(-9.3e18), std::nullopt);
    EXPECT_EQ(ParseUtils::getInt("1e30"), std::nullopt);
    EXPECT_EQ(ParseUtils::getInt("NaN"), std::nullopt);
    EXPECT_EQ(ParseUtils::getInt("Infinity"), std::nullopt);
    EXPECT_EQ(ParseUtils::getInt("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(ParseUtils::getInt("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ParseUtils::getInt(parseUtilsJ("18446744073709551615")), std::nullopt);

    EXPECT_EQ(ParseUtils::getDouble(5), 5.0);
    EXPECT_EQ(ParseUtils::getDouble("1e3"), 1000.0);
    EXPECT_EQ(ParseUtils::getDouble(" -.5 "), -0.5);
    EXPECT_EQ(ParseUtils::getDouble(true), std::nullopt);
    EXPECT_EQ(ParseUtils::getDouble("1,5"), std::nullopt);
    EXPECT_EQ(ParseUtils::getDouble("0x10"), std::nullopt);

    EXPECT_EQ(ParseUtils::getBool("TRUE"), std::nullopt);
    EXPECT_EQ(ParseUtils::getBool(1.0), true);
    EXPECT_EQ(ParseUtils::getBool("0"), false);
    EXPECT_EQ(ParseUtils::getBool(2), std::nullopt);
}

TEST(ParseUtils, PrimitiveListsFromListsTextsAndSingleValues) {
    using Texts = QList<QString>;
    using Ints = QList<std::int64_t>;
    EXPECT_EQ(ParseUtils::getPrimitiveList<QString>("a,b"), (Texts{"a", "b"}));
    EXPECT_EQ(ParseUtils::getPrimitiveList<QString>(""), (Texts{""}));
    EXPECT_EQ(ParseUtils::getPrimitiveList<std::int64_t>(""), (Ints{0}));
    // A mixed list: numbers, number texts, junk and reals all become whole numbers.
    EXPECT_EQ(ParseUtils::getPrimitiveList<std::int64_t>(R"([1,"2","x",3.9])"), (Ints{1, 2, 0, 3}));
    EXPECT_EQ(ParseUtils::getPrimitiveList<std::int64_t>(parseUtilsJ("[true]")), (Ints{0}));
    EXPECT_EQ(ParseUtils::getPrimitiveList<QString>("123"), std::nullopt);
    EXPECT_EQ(ParseUtils::getPrimitiveList<std::int64_t>(5), (Ints{5}));
    EXPECT_EQ(ParseUtils::getPrimitiveList<QString>(parseUtilsJ(R"([null, 1.0])")),
              (Texts{"null", "1.0"}));
    EXPECT_EQ(ParseUtils::getPrimitiveList<double>(R"(["1.5", "x"])"), (QList<double>{1.5, 0.0}));
    EXPECT_EQ(ParseUtils::getPrimitiveList<QString>(Json()), std::nullopt);

    const auto maps = ParseUtils::getPrimitiveList<Json>(parseUtilsJ(R"([{"a":1}, "{\"b\":2}"])"));
    ASSERT_TRUE(maps);
    EXPECT_EQ(maps->size(), 2);
    EXPECT_EQ(ParseUtils::getPrimitiveList<Json>(parseUtilsJ(R"(["not json"])")), std::nullopt);
    EXPECT_EQ(ParseUtils::getPrimitiveList<Json>(parseUtilsJ(R"(["[1]"])")), std::nullopt);
}

TEST(ParseUtils, PrimitiveMapsConvertEveryEntryOrNothing) {
    using Pairs = QList<std::pair<QString, std::int64_t>>;
    EXPECT_EQ(
        (ParseUtils::getPrimitiveMap<QString, std::int64_t>(parseUtilsJ(R"({"a":"1","b":"x"})"))),
        std::nullopt);
    EXPECT_EQ((ParseUtils::getPrimitiveMap<QString, std::int64_t>(parseUtilsJ(R"({"a":"1"})"))),
              (Pairs{{"a", 1}}));
    EXPECT_EQ((ParseUtils::getPrimitiveMap<std::int64_t, QString>(R"({"7":"x"})")),
              (QList<std::pair<std::int64_t, QString>>{{7, "x"}}));
    EXPECT_THROW((ParseUtils::getPrimitiveMap<QString, QString>("{bad")), Json::parse_error);
}

TEST(ParseUtils, ObjectListsSkipOtherElementsAndFailWhole) {
    int calls = 0;
    auto reader = [&](const Json& j) {
        ++calls;
        return readIdOnly(j);
    };
    const auto list = ParseUtils::getList(parseUtilsJ(R"(["{\"id\":1}", {"id":2}, 7])"), reader);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ((*list)[0].id, 1);
    EXPECT_EQ((*list)[1].id, 2);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(ParseUtils::getList(parseUtilsJ(R"(["not json"])"), reader));
    EXPECT_FALSE(ParseUtils::getList(parseUtilsJ(R"({"id":1})"), reader));
    // A reader that throws fails the whole list instead of escaping.
    EXPECT_FALSE(ParseUtils::getList(parseUtilsJ(R"([{"x":1}])"), readIdOnly));

    EXPECT_EQ(ParseUtils::getListMap(parseUtilsJ(R"({"a":1})"))->size(), 1);
    EXPECT_EQ(ParseUtils::getListMap(R"([{"a":1}, 2, "x"])")->size(), 1);
    EXPECT_FALSE(ParseUtils::getListMap("not json"));
    EXPECT_EQ(ParseUtils::getMap(R"({"a":1})")->at("a"), 1);
    EXPECT_FALSE(ParseUtils::getMap("[1]"));

    calls = 0;
    EXPECT_FALSE(ParseUtils::fromJsonNullable(parseUtilsJ("{}"), reader));
    EXPECT_FALSE(ParseUtils::fromJsonNullable("{}", reader));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ParseUtils::fromJsonNullable(R"({"id":4})", reader)->id, 4);
    EXPECT_FALSE(ParseUtils::fromJsonNullable(R"({"x":4})", readIdOnly));
}

TEST(ParseUtils, LinearGradientsFromBannerTexts) {
    using A = LinearGradientSpec::Alignment;
    const auto g = ParseUtils::getLinearGradient("linear-gradient(135deg, #FFFFFF, #FF8832)");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->begin, (A{-1, -1}));
    EXPECT_EQ(g->end, (A{1, 1}));
    EXPECT_EQ(g->colors, (QList<Color>{Color(0xFFFFFFFF), Color(0xFFFF8832)}));
    EXPECT_EQ(ParseUtils::getLinearGradient("linear-gradient(#000000, #111111)")->begin,
              (A{-1, 0}));
    EXPECT_EQ(ParseUtils::getLinearGradient("30deg #000000")->end, (A{1, 0}));
    EXPECT_EQ(ParseUtils::getLinearGradient("405deg #000000")->begin, (A{-1, 1}));
    EXPECT_FALSE(ParseUtils::getLinearGradient("linear-gradient(90deg, red, blue)"));
    EXPECT_FALSE(ParseUtils::getLinearGradient(""));
    EXPECT_FALSE(ParseUtils::getLinearGradient("99999999999999999999999deg #000000"));
}
