#include <gtest/gtest.h>

#include "common/clock.h"
#include "model_test_support.h"
#include "network/models/account_shops_response.h"
#include "network/models/login_device_response.h"
#include "network/models/login_response.h"
#include "network/models/login_system_response.h"
#include "network/models/model_parse_error.h"
#include "network/models/system_info_response.h"
#include "network/models/user_role_response.h"

TEST(SignInModels, ShopSignInReadsTolerantlyAndTheUpperCaseKeyOnly) {
    const LoginResponse login = LoginResponse::fromJson(answerJson(R"({
        "id": "9007199254740993", "shop_id": 7.0, "token": "t", "HTNG_flg": "1", "htng_flg": 5,
        "role_permission_data": [{"shop_id": 3, "permission_menu": "sale,report"}, 4],
        "branchGroupId": 9, "mini_app_order_url_template": "https://x/{id}"})"));
    EXPECT_EQ(login.id, 9007199254740993LL);
    EXPECT_EQ(login.shopId, 7);
    EXPECT_EQ(login.htngFlg, 1);
    EXPECT_FALSE(login.branchGroupId);
    ASSERT_TRUE(login.rolePermissionData);
    ASSERT_EQ(login.rolePermissionData->size(), 1);
    EXPECT_EQ(login.rolePermissionData->at(0).permissionMenu, (QList<QString>{"sale", "report"}));
    EXPECT_EQ(login.miniAppOrderUrlTemplate, "https://x/{id}");

    EXPECT_FALSE(LoginResponse::fromJson(answerJson(R"({"role_permission_data": {"a": 1}})"))
                     .rolePermissionData);
    EXPECT_FALSE(LoginResponse::fromJson(answerJson(R"({"htng_flg": 1})")).htngFlg);
}

namespace {
// The stored records of an offline sign-in, as the entities will hold them.
struct FakeShopBranch {
    std::optional<std::int64_t> accountId = 11, shopId = 12, mainshopFlg = 1, mainShopid = 10,
                                rolePermissionId = 13;
    QString token = "shop-token", shopName = "Quán", shopPhone = "090", address = "HN";
};
struct FakeStaff {
    std::int64_t staffId = 21;
    QString username = "u", fullName = "Nguyễn", phone = "091";
};
struct FakeUser {
    std::optional<QString> avatar = "a.png", email = "e@x", orderDomain = "o", miniAppOrderUrl;
    std::optional<std::int64_t> customerSupplierId = 31, branchGroupId = 32,
                                forceProductThroughCommissionFlg = 1, mainType = 2,
                                externalZalopayOscFlg = 0;
};
}  // namespace

TEST(SignInModels, OfflineSignInRebuildsTheAnswerFromStoredRecordsOnly) {
    const LoginResponse login =
        LoginResponse::fromLoginLocal(FakeShopBranch{}, FakeStaff{}, FakeUser{});
    EXPECT_EQ(login.id, 21);
    EXPECT_EQ(login.token, "shop-token");
    EXPECT_EQ(login.parentShopId, 10);
    EXPECT_EQ(login.shopTel, "090");
    EXPECT_EQ(login.fullName, "Nguyễn");
    EXPECT_EQ(login.branchGroupId, 32);
    EXPECT_FALSE(login.miniAppOrderUrlTemplate);
    EXPECT_FALSE(login.shopCode || login.role || login.rolePermissionData || login.htngFlg ||
                 login.adenFlg);

    const AccountShopsResponse shop = AccountShopsResponse::fromLoginLocal(FakeShopBranch{});
    EXPECT_EQ(shop.accountId, 11);
    EXPECT_EQ(shop.shopId, 12);
    EXPECT_EQ(shop.mainShopFlg, 1);
    EXPECT_FALSE(shop.apiDomain || shop.v2ApiDomain || shop.imageDomain || shop.wsAuthApiDomain);
}

TEST(SignInModels, AccountDeviceAndRoleAnswers) {
    const LoginSystemResponse account = LoginSystemResponse::fromJson(
        answerJson(R"({"id": 5, "access_token": "x", "business_areas": "2"})"));
    EXPECT_FALSE(account.accountShops);  // no shop to choose
    EXPECT_EQ(account.businessAreas, 2);

    const struct {
        const char* answer;
        bool logout;
    } checks[] = {{R"({"require_logout": "1"})", true},
                  {R"({"require_logout": "true"})", true},
                  {R"({"require_logout": "yes"})", false},
                  {R"({"require_logout": 0})", false},
                  {R"({})", false}};
    for (const auto& c : checks) {
        EXPECT_EQ(CheckLastDeviceResponse::fromJson(answerJson(c.answer)).requireLogout, c.logout)
            << c.answer;
    }

    const LoginDeviceResponse device = LoginDeviceResponse::fromJson(
        answerJson(R"({"id": 3, "order_code_setting": "{\"prefix\":\"A\"}", "status": 1})"));
    EXPECT_EQ(device.orderCodeSetting, R"({"prefix":"A"})");

    const UserRoleResponse role = UserRoleResponse::fromJson(
        answerJson(R"({"shop_id": 2, "role": {"permission_keys": ["a", "b"]}})"));
    ASSERT_TRUE(role.role);
    EXPECT_EQ(role.role->permissionKeys, (QList<QString>{"a", "b"}));
    EXPECT_FALSE(UserRoleResponse::fromJson(answerJson(R"({"role": {}})")).role);
}

TEST(SystemInfoModels, NoticeDefaultsConversionsAndTheRequiredEmergency) {
    ManualClock clock(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)));
    ScopedClockOverride useClock(clock);

    const SystemInfoResponse bare =
        SystemInfoResponse::fromJson(answerJson(R"({"app": [3], "emergency": {"status": 1}})"));
    EXPECT_TRUE(bare.app.isEmpty());
    const EmergencyResponse& e = bare.emergency;
    EXPECT_EQ(e.pushType, 0);
    EXPECT_EQ(e.title, "");
    EXPECT_EQ(e.maxerrCnt, 5);
    EXPECT_EQ(e.validsynCheck, 60);
    EXPECT_EQ(e.syncFlg, 1);
    EXPECT_EQ(e.shopId, "");
    EXPECT_EQ(e.updatedJson, 300);
    EXPECT_EQ(e.numberShop, 10);
    EXPECT_EQ(e.timeSync, 3);
    EXPECT_TRUE(e.notiApp.isEmpty() && e.partnerEInvoiceIds.isEmpty());
    EXPECT_EQ(e.lastUpdate, clock.now());

    const SystemInfoResponse full = SystemInfoResponse::fromJson(answerJson(R"({
        "app": [{"app_id": "pos", "title": "POS", "update_flg": "1"}],
        "emergency": {"maxerr_cnt": 2.9, "validsyn_check": "8", "noti_app": "1,2",
                      "last_update": "2024-05-01 10:20:30",
                      "syncAction": "{\"shopId\": 77, \"syncFlg\": 0}"}})"));
    ASSERT_EQ(full.app.size(), 1);
    EXPECT_EQ(full.app[0].appId, "pos");
    EXPECT_EQ(full.app[0].updateFlg, 1);
    EXPECT_EQ(full.app[0].linkIos, "");
    EXPECT_EQ(full.emergency.maxerrCnt, 2);
    EXPECT_EQ(full.emergency.validsynCheck, 8);
    EXPECT_EQ(full.emergency.notiApp, (QList<std::int64_t>{1, 2}));
    EXPECT_EQ(full.emergency.lastUpdate, QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30)));
    EXPECT_EQ(full.emergency.shopId, "77");
    EXPECT_EQ(full.emergency.syncFlg, 0);

    EXPECT_EQ(
        SystemInfoResponse::fromJson(answerJson(R"({"emergency": {"last_update": "not a date"}})"))
            .emergency.lastUpdate,
        clock.now());

    for (const char* answer : {R"({})", R"({"emergency": {}})", R"({"emergency": [1]})"}) {
        EXPECT_THROW(SystemInfoResponse::fromJson(answerJson(answer)), ModelParseError) << answer;
    }
}
