#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "common/services/app_environment.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "session_fakes.h"
#include "sync_wait.h"

namespace {

using session_fakes::Account;
using session_fakes::Session;

const QString permissionRefusal =
    QStringLiteral("toast.error Bạn không được ủy quyền để truy cập tính năng này.");

struct PermissionCase {
    const char* name;
    bool signedIn;
    std::optional<QStringList> keys;
    Permission permission;
    bool granted;
};
void PrintTo(const PermissionCase& c, std::ostream* os) {
    *os << c.name;
}

class PermissionTest : public ::testing::TestWithParam<PermissionCase> {
protected:
    Session session;
};

TEST_P(PermissionTest, GrantsExactlyTheKeysOfTheSignedInAccount) {
    const PermissionCase& c = GetParam();
    if (c.signedIn) UserManager::instance().setUser(std::make_shared<Account>(c.keys));
    EXPECT_EQ(PermissionExt::isGranted(c.permission), c.granted);
    EXPECT_TRUE(session.log->isEmpty());  // the silent test shows nothing
    EXPECT_EQ(PermissionExt::checkAndNoti(c.permission), c.granted);
    EXPECT_EQ(*session.log, c.granted ? QStringList{} : QStringList{permissionRefusal});
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, PermissionTest,
    ::testing::Values(
        PermissionCase{"nobodySignedIn", false, std::nullopt, Permission::viewOrders, false},
        PermissionCase{"noPermissionList", true, std::nullopt, Permission::viewOrders, false},
        PermissionCase{"emptyList", true, QStringList{}, Permission::viewOrders, false},
        PermissionCase{"keyHeld", true, QStringList{"view_orders"}, Permission::viewOrders, true},
        PermissionCase{"caseCounts", true, QStringList{"VIEW_ORDERS"}, Permission::viewOrders,
                       false},
        PermissionCase{"irregularKeyHeld", true, QStringList{"work_shift_setup2"},
                       Permission::workShiftSetup, true},
        PermissionCase{"regularSpellingOfIrregularKey", true, QStringList{"work_shift_setup"},
                       Permission::workShiftSetup, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PermissionExt, EitherOfTwoKeysGrantsWithoutANotice) {
    Session session;
    UserManager::instance().setUser(std::make_shared<Account>(QStringList{"cash_management"}));
    EXPECT_TRUE(Permission::cashManagement | Permission::viewOrders);
    EXPECT_TRUE(Permission::viewOrders | Permission::cashManagement);
    EXPECT_FALSE(Permission::viewOrders | Permission::showProfit);
    EXPECT_TRUE(session.log->isEmpty());
    EXPECT_FALSE(PermissionExt::checkAndNoti(Permission::viewOrders | Permission::showProfit));
    EXPECT_TRUE(PermissionExt::checkAndNoti(true));
    EXPECT_EQ(*session.log, QStringList{permissionRefusal});  // one notice for the pair
}

TEST(UserManager, TellsListenersOnlyOfRealChanges) {
    Session session;
    auto& users = UserManager::instance();
    int changes = 0;
    QObject context;
    QObject::connect(&users, &UserManager::userChanged, &context, [&] { ++changes; });

    users.setUser(std::make_shared<Account>(QStringList{"view_orders"}, 1));
    users.setUser(std::make_shared<Account>(QStringList{"view_orders"}, 1));  // equal value
    EXPECT_EQ(changes, 1);
    users.setUser(std::make_shared<Account>(QStringList{"view_orders"}, 2));
    EXPECT_EQ(changes, 2);
    users.clear();
    users.clear();
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(users.user());
}

struct RoleCase {
    const char* name;
    std::optional<std::int64_t> deviceType;
    std::optional<std::int64_t> sendOrderBy;
    bool cashier;
    bool pda;
    bool clientUsesPusher;
};
void PrintTo(const RoleCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceRoleTest : public ::testing::TestWithParam<RoleCase> {};

TEST_P(DeviceRoleTest, FollowsTheLoginDevice) {
    const RoleCase& c = GetParam();
    Session session;
    if (c.deviceType) {
        session.login->loginDevice = LoginDeviceInfo{*c.deviceType, "D", c.sendOrderBy};
    }
    EXPECT_EQ(CommonFunc::isCashier(), c.cashier);
    EXPECT_EQ(CommonFunc::isPda(), c.pda);
    EXPECT_EQ(CommonFunc::isClientDeviceUsePusher(), c.clientUsesPusher);
    // Signed in with an account only exactly while the sign-in service knows no device.
    EXPECT_EQ(CommonValue::isLoginAdmin(), !c.deviceType.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceRoleTest,
    ::testing::Values(RoleCase{"noDeviceSignIn", std::nullopt, std::nullopt, false, false, false},
                      RoleCase{"cashier", 0, 1, true, false, false},
                      RoleCase{"handheldOnLocalNetwork", 1, 0, false, true, false},
                      RoleCase{"handheldThroughChannel", 2, 1, false, true, true},
                      RoleCase{"otherClientThroughChannel", 4, 1, false, false, true},
                      RoleCase{"otherClientWithoutSetting", 4, std::nullopt, false, false, false},
                      RoleCase{"unknownTypeThroughChannel", 3, 1, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommonFunc, StoredSignInValues) {
    Session session;
    EXPECT_FALSE(CommonFunc::getShopId());
    EXPECT_FALSE(CommonFunc::getLoginLocalData());
    auto& values = session.preferences->values;
    values[QStringLiteral("shopId")] = 7;
    values[QStringLiteral("accountId")] = "not a number";
    values[QStringLiteral("accessToken")] = "t";
    EXPECT_EQ(CommonFunc::getShopId(), 7);
    EXPECT_FALSE(CommonFunc::getAccountId());
    EXPECT_EQ(CommonFunc::getAccessToken(), QStringLiteral("t"));

    const Json user = {{"phone", "0900"}};
    const Json shop = {{"shop_id", 7}};
    const struct {
        Json isLoginLocal;
        std::optional<std::string> data;
        std::optional<LoginLocalDto> expected;
    } cases[] = {
        {true, Json{{"user", user}, {"shop", shop}}.dump(), LoginLocalDto{user, shop}},
        {false, Json{{"user", user}}.dump(), std::nullopt},  // not an offline sign-in
        {true, std::nullopt, std::nullopt},                  // nothing stored
        {true, "not json", LoginLocalDto{}},                 // unreadable: two empty maps
        {true, Json{{"user", 5}, {"shop", shop}}.dump(), LoginLocalDto{Json::object(), shop}},
    };
    for (const auto& c : cases) {
        values[QStringLiteral("isLoginLocal")] = c.isLoginLocal;
        if (c.data) {
            values[QStringLiteral("loginLocalData")] = *c.data;
        } else {
            values.remove(QStringLiteral("loginLocalData"));
        }
        EXPECT_EQ(CommonFunc::getLoginLocalData(), c.expected) << c.data.value_or("(none)");
    }
}

class HandleLoginDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommonFunc::setSyncAfterLoginDevice([this](QObject*) -> QCoro::Task<void> {
            session.log->push_back("sync after device sign-in");
            co_return;
        });
    }
    void run() {
        syncWait(CommonFunc::handleLoginDevice(&session.rootPage, [](const SelectableDevice&) {}));
    }
    static SelectableDevice device(const char* code) { return {code, code, {}}; }
    Session session;
};

TEST_F(HandleLoginDeviceTest, AMachineThatIsAlreadyAShopDeviceAsksNothing) {
    session.login->loginDevice = LoginDeviceInfo{1, "P1", 0};
    run();
    EXPECT_TRUE(session.log->isEmpty());
}

TEST_F(HandleLoginDeviceTest, SignsInAsTheOnlyDeviceOrANewOneWithoutAsking) {
    const struct {
        QList<SelectableDevice> selectable;
        const char* signIn;
    } cases[] = {{{device("C7")}, "devices.signIn C7"}, {{}, "devices.create"}};
    for (const auto& c : cases) {
        session.log->clear();
        session.login->loginDevice.reset();
        session.login->selectable = c.selectable;
        run();
        EXPECT_EQ(*session.log, (QStringList{"ui.showLoading", "devices.list", "ui.closeLoading",
                                             c.signIn, "sync after device sign-in"}));
    }
}

TEST_F(HandleLoginDeviceTest, SeveralDevicesAreOfferedForChoice) {
    session.login->selectable = {device("A"), device("B")};
    run();
    EXPECT_EQ(*session.log, (QStringList{"ui.showLoading", "devices.list", "ui.closeLoading",
                                         "ui.selectDevice 2"}));
}

TEST_F(HandleLoginDeviceTest, AnErrorClosesTheLoadingLayerAndIsShown) {
    session.login->failListing = true;
    LogUtils::setToastSink([this](const QString& message) {
        session.log->push_back(QStringLiteral("error toast ") + message);
    });
    run();  // does not throw
    LogUtils::setToastSink(nullptr);
    EXPECT_EQ(*session.log, (QStringList{"ui.showLoading", "devices.list", "ui.closeLoading",
                                         "error toast no connection"}));
}

}  // namespace
