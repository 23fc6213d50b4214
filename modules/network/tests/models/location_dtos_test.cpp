#include "network/models/registration_dtos.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

Json parsed(const char* text) { return Json::parse(text); }

UnifiedProvinceDto vn(const char* text) { return UnifiedProvinceDto::fromVNJson(parsed(text)); }
UnifiedProvinceDto intl(const char* text) { return UnifiedProvinceDto::fromIntlJson(parsed(text)); }

TEST(UnifiedProvinceDtoTest, EachFormKeepsTheOtherFormsFieldsEmptyAndShowsItsOwnName) {
    const UnifiedProvinceDto hcm = vn(R"({"code": "79", "full_name": "TP Hồ Chí Minh",
                                          "merged_province_name_list": "x"})");
    EXPECT_EQ(hcm.code, 79);
    EXPECT_FALSE(hcm.regionId.has_value());
    EXPECT_FALSE(hcm.townId.has_value());

    const UnifiedProvinceDto bangkok = intl(R"({"region_id": 2, "region_name": "Bangkok",
                                               "town_id": 501, "town_name": "Bang Rak",
                                               "town_prefix": "Khet", "country_id": 9})");
    EXPECT_FALSE(bangkok.code.has_value());
    EXPECT_FALSE(bangkok.fullName.has_value());

    const struct {
        UnifiedProvinceDto province;
        QString shown;
    } cases[] = {
        {hcm, QStringLiteral("TP Hồ Chí Minh")},
        // Without a code the region fields count, and those are empty in the Vietnamese form.
        {vn(R"({"full_name": "Nowhere"})"), QString()},
        {bangkok, QStringLiteral("Bangkok - Khet Bang Rak")},
        {intl(R"({"region_name": "Bangkok", "town_name": ""})"), QStringLiteral("Bangkok")},
        {intl(R"({"region_name": "Bangkok", "town_name": "Silom", "town_prefix": ""})"),
         QStringLiteral("Bangkok - Silom")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.province.displayName(), c.shown);
}

TEST(UnifiedProvinceDtoTest, EqualityFollowsCodesThenRegionAndTownAndTheHashAgrees) {
    const struct {
        const char* name;
        UnifiedProvinceDto a;
        UnifiedProvinceDto b;
        bool equal;
    } cases[] = {
        {"same code, other names", vn(R"({"code": 1, "full_name": "A"})"),
         vn(R"({"code": "1", "full_name": "B"})"), true},
        {"other codes", vn(R"({"code": 1})"), vn(R"({"code": 2})"), false},
        {"two Vietnamese entries without a code", vn("{}"), vn("{}"), true},
        {"a Vietnamese and an international entry", vn(R"({"code": 5})"),
         intl(R"({"region_id": 5, "town_id": 5})"), false},
        {"same region and town, other names", intl(R"({"region_id": 2, "town_id": 3, "region_name": "x"})"),
         intl(R"({"region_id": 2, "town_id": 3, "region_name": "y"})"), true},
        {"other town", intl(R"({"region_id": 2, "town_id": 3})"),
         intl(R"({"region_id": 2, "town_id": 4})"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        if (c.equal) EXPECT_EQ(qHash(c.a), qHash(c.b));
    }
    UnifiedProvinceDto noTown = intl(R"({"region_id": 2})");
    noTown.townId.reset();
    EXPECT_FALSE(noTown == intl(R"({"region_id": 2})"));
    EXPECT_EQ(qHash(noTown), 0u);

    // A picker's set finds a reloaded province whose names changed.
    const QSet<UnifiedProvinceDto> chosen = {vn(R"({"code": 79, "full_name": "old"})")};
    EXPECT_TRUE(chosen.contains(vn(R"({"code": 79, "full_name": "new"})")));
}

TEST(UnifiedWardDtoTest, ReadsBothFormsShowsPrefixAndNameAndComparesById) {
    const UnifiedWardDto vnWard = UnifiedWardDto::fromVNJson(
        parsed(R"({"code": "26734", "full_name": "Phường Sài Gòn", "province_code": 79,
                  "prefix": "ignored"})"));
    EXPECT_EQ(vnWard.id, 26734);
    EXPECT_EQ(vnWard.prefix, QString());
    EXPECT_EQ(UnifiedWardDto::fromIntlJson(parsed("{}")).id, -1);

    const struct {
        const char* prefix;
        const char* name;
        const char* shown;
    } cases[] = {
        {"", " Phường Sài Gòn ", "Phường Sài Gòn"},
        {"   ", " Silom ", "Silom"},
        {" Khwaeng ", " Silom ", "Khwaeng Silom"},
        {"Khwaeng", "", "Khwaeng"},
    };
    for (const auto& c : cases) {
        UnifiedWardDto ward;
        ward.prefix = QString::fromUtf8(c.prefix);
        ward.name = QString::fromUtf8(c.name);
        EXPECT_EQ(ward.displayName(), QString::fromUtf8(c.shown)) << c.prefix << "|" << c.name;
    }

    UnifiedWardDto renamed = vnWard;
    renamed.name = QStringLiteral("other");
    EXPECT_TRUE(renamed == vnWard);
    EXPECT_EQ(qHash(renamed), qHash(vnWard));
    renamed.id = 1;
    EXPECT_FALSE(renamed == vnWard);
}

TEST(AddressAutocompleteDtoTest, KeepsAddressAndPositionOnly) {
    const AddressAutocompleteDto full = AddressAutocompleteDto::fromJson(
        parsed(R"({"formatted_address": "1 Lê Duẩn", "latitude": "10.5", "longitude": 106,
                  "place_id": "p", "address_components": []})"));
    EXPECT_EQ(full.formattedAddress, QStringLiteral("1 Lê Duẩn"));
    EXPECT_DOUBLE_EQ(full.latitude.value_or(0), 10.5);
    EXPECT_DOUBLE_EQ(full.longitude.value_or(0), 106.0);
    EXPECT_EQ(AddressAutocompleteDto::fromJson(parsed("{}")), AddressAutocompleteDto{});
}

}  // namespace
