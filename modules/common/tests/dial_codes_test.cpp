#include "common/utils/dial_codes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const DialCodeCountry* findCountry(const std::vector<DialCodeCountry>& list, const char* iso) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const DialCodeCountry& c) {
        return c.isoCode == QLatin1String(iso);
    });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

TEST(DialCodesTest, TheListIsEveryCountryWithItsCodeNamedInTheLanguageAndTheFavouriteFirst) {
    const auto vi = dialCodeCountries(QStringLiteral("vi"));
    ASSERT_GT(vi.size(), 200u);
    EXPECT_EQ(vi.front().isoCode, QStringLiteral("VN"));
    EXPECT_EQ(vi.front().dialCode, QStringLiteral("+84"));
    EXPECT_EQ(vi.front().flag, QStringLiteral("🇻🇳"));
    EXPECT_EQ(vi.front().name, QStringLiteral("Việt Nam"));
    const auto en = dialCodeCountries(QStringLiteral("en"), QStringLiteral("JP"));
    EXPECT_EQ(en.front().isoCode, QStringLiteral("JP"));
    ASSERT_NE(findCountry(en, "DE"), nullptr);
    EXPECT_EQ(findCountry(en, "DE")->name, QStringLiteral("Germany"));
    EXPECT_EQ(findCountry(en, "DE")->dialCode, QStringLiteral("+49"));
    EXPECT_EQ(findCountry(en, "US")->dialCode, QStringLiteral("+1"));
    // After the favourite, names run in the language's order.
    const auto laos = std::find_if(en.begin(), en.end(),
                                   [](const DialCodeCountry& c) { return c.isoCode == "LA"; });
    const auto latvia = std::find_if(en.begin(), en.end(),
                                     [](const DialCodeCountry& c) { return c.isoCode == "LV"; });
    EXPECT_LT(laos - en.begin(), latvia - en.begin());
}

TEST(DialCodesTest, SearchMatchesNameWithoutDiacriticsIsoCodeAndDialCode) {
    const DialCodeCountry vn{QStringLiteral("VN"), QStringLiteral("Việt Nam"),
                             QStringLiteral("+84"), QStringLiteral("🇻🇳")};
    struct Case {
        const char* query;
        bool matches;
    } cases[] = {
        {"", true},        {"  ", true},     {"viet", true},  {"VIỆT", true}, {"nam", true},
        {"vn", true},      {"+84", true},    {"84", true},    {"8", true},    {"+8", true},
        {"85", false},     {"laos", false},  {"v n", false},  {"+", false},   {"4", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialCodeMatches(vn, QString::fromUtf8(c.query)), c.matches) << c.query;
    }
}
