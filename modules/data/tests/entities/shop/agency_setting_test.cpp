#include "data/entities/shop/agency_setting.h"
#include "data/entities/shop/shop_branch.h"

#include <gmock/gmock.h>

namespace {

QStringList agencyKeysOf(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys << QString::fromStdString(it.key());
    return keys;
}

TEST(AgencySettingTest, TheUpdateBodySendsTheSharingSwitchesOnlyForAMainShop) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> mainShopid;
        int branchFlg;
        int keys;
    };
    const Case cases[] = {{"main shop", 0, 0, 28}, {"branch", 1001, 1, 26}, {"unknown", std::nullopt, 1, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AgencySetting record;
        record.mainShopid = c.mainShopid;
        const Json body = record.toJson(77);
        EXPECT_EQ(body["branch_flg"], c.branchFlg);
        EXPECT_EQ(agencyKeysOf(body).size(), c.keys);
        EXPECT_EQ(agencyKeysOf(body).front(), QStringLiteral("id"));
        EXPECT_EQ(agencyKeysOf(body).back(), QStringLiteral("shop_id"));
        EXPECT_EQ(body["shop_id"], 77);
    }
}

TEST(AgencySettingTest, ReadingIsTolerantAndTaxIsSentAsTheTaxCode) {
    const AgencySetting record = AgencySetting::fromJson(Json::parse(
        R"({"id": "12", "account_id": "15", "name": "null", "tax": "T1", "tax_code": "T2", "notes": "n"})"));
    EXPECT_EQ(record.agencyId, 12);
    EXPECT_EQ(record.accountId, 15);
    EXPECT_FALSE(record.name.has_value());
    EXPECT_EQ(record.taxCode, QStringLiteral("T2"));
    const Json body = record.toJson(1);
    EXPECT_EQ(body["tax_code"], "T1");
    EXPECT_EQ(body["note"], "n");
    EXPECT_EQ(body["id"], 12);
}

TEST(AgencySettingTest, ACopyClearsAWrappedFieldAndDropsTheRowId) {
    AgencySetting record;
    record.id = 5;
    record.wardId = 9;
    record.townId = 8;
    AgencySettingChanges changes;
    changes.wardId = Wrapped<std::int64_t>::null();
    const AgencySetting copy = record.copyWith(changes);
    EXPECT_FALSE(copy.wardId.has_value());
    EXPECT_EQ(copy.townId, 8);
    EXPECT_FALSE(copy.id.has_value());
}

TEST(ShopBranchTest, FromUserIsStableAndEqualityCoversEveryField) {
    const ShopBranch a = ShopBranch::fromUser(0, std::nullopt, std::nullopt, std::nullopt);
    const ShopBranch b = ShopBranch::fromUser(0, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(a.id, 0);
    EXPECT_TRUE(a.shopName.isEmpty());
    EXPECT_EQ(a.regdate, QStringLiteral("2025-12-10 00:00:00"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    ShopBranch c = a;
    c.imageDomain = QStringLiteral("https://img.zentil.test");
    EXPECT_FALSE(a == c);
}

}  // namespace
