#include <gtest/gtest.h>

#include "splash/splash_startup.h"
#include "splash_fakes.h"

namespace {

using CaseSetup = std::function<void(FakeSplashServices&, FakeSplashView&)>;

StoredSignIn signedInUser(std::int64_t accountId = 9) {
    return StoredSignIn{accountId, 3, 77, QStringLiteral("thu.ngan"), nullptr};
}

PairSyncs syncList(size_t count) {
    return std::make_shared<const std::vector<SyncOperation>>(count);
}

// A stored sign-in with its addresses.
void withSignIn(FakeSplashServices& s, std::int64_t accountId = 9) {
    s.prefs->values["accessToken"] = "tok";
    s.prefs->values["apiDomain"] = "api.shop.vn";
    s.prefs->values["apiDomainV2"] = "v2.shop.vn";
    s.signInData.user = signedInUser(accountId);
}

void withOldSignIn(FakeSplashServices& s) {
    s.prefs->values["token"] = "old";
    s.prefs->values["shop_id"] = "77";
    s.prefs->values["Login_Device_Data"] = R"({"device_type":1,"device_code":"P1"})";
    s.prefs->values["Master_Device_Data"] = R"({"device_type":0,"device_code":"C1"})";
}

// What the start-up does for a valid stored sign-in before it picks where to go.
QStringList restored(QStringList extra = {}) {
    QStringList steps{"headers tok",
                      "updateAllBaseUrl 1",
                      "systemUrl https://api.shop.vn",
                      "systemV2Url https://v2.shop.vn",
                      "signedIn 9",
                      "numberFormat"};
    steps << extra;
    steps << QStringList{"eInvoice", "shift", "systemBars", "deleteOldOrders", "updatePushId"};
    return steps;
}

const QString kLoginNoDevice = "LOGIN admin=1 code=- intro=1";
const QString kMigrationCalls = R"(userLogin {"shop_id":"77","token":"old","login_type":4})";

TEST(SplashStartupTest, DecidesWhereTheStartUpGoes) {
    struct Case {
        const char* name;
        CaseSetup setup;
        QStringList expected;
        std::function<void(const FakeSplashServices&)> check;
    };
    const Case cases[] = {
        {"no token: the sign-in page without device, with the introduction",
         [](auto&, auto&) {},
         {"updateAllBaseUrl 0", kLoginNoDevice},
         [](const auto& s) { EXPECT_EQ(s.prefs->clears, 0); }},
        {"token without a stored user, device signed in, introduction seen",
         [](auto& s, auto&) {
             s.prefs->values["accessToken"] = "tok";
             s.prefs->values["showOnboarding"] = true;
             s.loginDevice = true;
         },
         {"updateAllBaseUrl 0", "LOGIN admin=0 code=D-7 intro=0"},
         nullptr},
        {"old sign-in keys: migration, sync, then home",
         [](auto& s, auto&) {
             withOldSignIn(s);
             s.syncs = syncList(2);
         },
         {kMigrationCalls, R"(login {"shop_id":5} 9)",
          R"(saveDevice login {"device_type":1,"device_code":"P1"})",
          R"(saveDevice master {"device_type":0,"device_code":"C1"})", "saveUserLogin",
          "SYNC_DIALOG 2", "HOME"},
         [](const auto& s) {
             for (const char* key : {"token", "shop_id", "Login_Device_Data", "Master_Device_Data",
                                     "startupSyncPending"}) {
                 EXPECT_FALSE(s.prefs->values.contains(key)) << key;
             }
         }},
        {"migration whose sync has not finished keeps the pending flag",
         [](auto& s, auto& v) {
             withOldSignIn(s);
             s.prefs->values["Login_Device_Data"] = R"({"device_type":0})";
             s.syncs = syncList(2);
             v.syncSucceeds = false;
         },
         {kMigrationCalls, R"(login {"shop_id":5} 9)", R"(saveDevice login {"device_type":0})",
          "saveUserLogin", "SYNC_DIALOG 2"},
         [](const auto& s) { EXPECT_EQ(s.prefs->getBool("startupSyncPending"), true); }},
        {"migration without an account shop opens the sign-in page",
         [](auto& s, auto&) {
             withOldSignIn(s);
             s.signInData.choice.reset();
         },
         {kMigrationCalls, "updateAllBaseUrl 0", kLoginNoDevice},
         [](const auto& s) { EXPECT_TRUE(s.prefs->values.contains("token")); }},
        {"migration refused by the server clears the preferences",
         [](auto& s, auto&) {
             withOldSignIn(s);
             s.signInData.failUserLogin = [] { throw std::runtime_error("token refused"); };
         },
         {kMigrationCalls, "forgetUser", "restoreBaseUrlSystem", "updateAllBaseUrl 0",
          kLoginNoDevice},
         [](const auto& s) {
             EXPECT_EQ(s.prefs->clears, 1);
             EXPECT_FALSE(s.prefs->values.contains("token"));
         }},
        {"migration that never reached the server keeps the old sign-in",
         [](auto& s, auto&) {
             withOldSignIn(s);
             s.signInData.failUserLogin = [] { throw ConnectionLost(); };
         },
         {kMigrationCalls, "forgetUser", "restoreBaseUrlSystem", "updateAllBaseUrl 0",
          kLoginNoDevice},
         [](const auto& s) {
             EXPECT_EQ(s.prefs->clears, 0);
             EXPECT_EQ(s.prefs->getString("token"), QString("old"));
         }},
        {"broken account id: reported, explained, signed out",
         [](auto& s, auto&) { withSignIn(s, 0); },
         {"headers tok", "updateAllBaseUrl 1", "systemUrl https://api.shop.vn",
          "systemV2Url https://v2.shop.vn",
          R"x(card Force logout: invalid session {"source":"splash_startup","reason":)x"
          R"x("invalid_account_id(0)","user_info":"id=3, accountId=0, shopId=77, userName=)x"
          R"x(thu.ngan","is_login_local":"null","stack_trace":"SplashStartup.initData"})x",
          "BROKEN_SESSION_DIALOG", "logout 0", "updateAllBaseUrl 0", kLoginNoDevice},
         nullptr},
        {"account sign-in without a device goes home", [](auto& s, auto&) { withSignIn(s); },
         restored() << "HOME", nullptr},
        {"pending start-up sync resumes before home",
         [](auto& s, auto&) {
             withSignIn(s);
             s.prefs->values["startupSyncPending"] = true;
             s.syncs = syncList(3);
         },
         restored() << "SYNC_DIALOG 3"
                    << "HOME",
         [](const auto& s) { EXPECT_FALSE(s.prefs->values.contains("startupSyncPending")); }},
        {"pending sync with an empty list drops the flag",
         [](auto& s, auto&) {
             withSignIn(s);
             s.prefs->values["startupSyncPending"] = true;
         },
         restored() << "HOME",
         [](const auto& s) { EXPECT_FALSE(s.prefs->values.contains("startupSyncPending")); }},
        {"handheld with a master device goes home",
         [](auto& s, auto&) {
             withSignIn(s);
             s.loginDevice = true;
             s.masterDevice = true;
         },
         restored() << "HOME", nullptr},
        {"handheld without a master device chooses its cashier",
         [](auto& s, auto&) {
             withSignIn(s);
             s.loginDevice = true;
         },
         restored() << "SELECT_CASHIER 1 1", nullptr},
        {"the cashier goes home",
         [](auto& s, auto&) {
             withSignIn(s);
             s.loginDevice = true;
             s.cashier = true;
         },
         restored() << "HOME", nullptr},
        {"a session that ended elsewhere signs out",
         [](auto& s, auto&) {
             withSignIn(s);
             s.loginDevice = true;
             s.cashier = true;
             s.sessionEnded = true;
         },
         restored() << "SESSION_ENDED", nullptr},
        {"a refused push id of a valid user is ignored",
         [](auto& s, auto&) {
             withSignIn(s);
             s.signInData.failPushId = true;
         },
         restored() << "HOME", nullptr},
        {"missing branches are synced, a failing sync ignored",
         [](auto& s, auto&) {
             withSignIn(s);
             s.localBranches = false;
             s.failBranchSync = true;
         },
         restored({"syncBranches"}) << "HOME", nullptr},
        {"api hosts that are not plain hosts are not used",
         [](auto& s, auto&) {
             withSignIn(s);
             s.prefs->values["apiDomain"] = "evil.example/steal?x=";
             s.prefs->values.remove("apiDomainV2");
         },
         {"headers tok", "updateAllBaseUrl 1", "restoreBaseUrlSystem", "signedIn 9", "numberFormat",
          "eInvoice", "shift", "systemBars", "deleteOldOrders", "updatePushId", "HOME"},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSplashServices services;
        FakeSplashView view(services.log);
        c.setup(services, view);
        SplashStartup startup(services, view);
        QCoro::waitFor(startup.handleStartup());
        EXPECT_TRUE(startup.startupBegun());
        EXPECT_EQ(services.log, c.expected);
        if (c.check) c.check(services);
    }
}

TEST(SplashStartupTest, PlainHosts) {
    const struct {
        const char* host;
        bool plain;
    } cases[] = {
        {"api.shop.vn", true},
        {"localhost", true},
        {"10.0.0.5:8443", true},
        {"a-b.c-d.vn", true},
        {"", false},
        {"https://api.shop.vn", false},
        {"api.shop.vn/path", false},
        {"user@api.shop.vn", false},
        {"api.shop.vn?x=1", false},
        {"api .shop.vn", false},
        {"-api.shop.vn", false},
        {"api.shop.vn:0", false},
        {"api.shop.vn:70000", false},
        {"api.shop.vn.", false},
        {"api.shop.vn#x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplashStartup::isPlainHost(c.host), c.plain) << c.host;
    }
}

TEST(SplashStartupTest, BlocksWhileAutomaticTimeIsOffAndStartsOnceWhenItComesBack) {
    FakeSplashServices services;
    FakeSplashView view(services.log);
    services.clock = {AutoTimeStatus::disabled, DeviceTimeGuardPlatform::windows};
    SplashStartup startup(services, view);

    QCoro::waitFor(startup.handleStartup());
    EXPECT_TRUE(startup.isBlocking());
    EXPECT_FALSE(startup.startupBegun());
    EXPECT_TRUE(services.log.isEmpty());

    // Back in the foreground with the clock still off: checked again, still blocking.
    startup.onResumed();
    EXPECT_TRUE(splashSpinUntil([&] { return services.checks == 2 && !startup.isChecking(); }));
    EXPECT_TRUE(startup.isBlocking());

    // Several foreground events while a check is in flight ask the plug-in once.
    services.heldCheck.emplace();
    startup.onResumed();
    startup.onResumed();
    startup.onResumed();
    EXPECT_EQ(services.checks, 3);
    services.heldCheck->complete({AutoTimeStatus::enabled, DeviceTimeGuardPlatform::windows});
    EXPECT_TRUE(splashSpinUntil([&] { return services.log.contains(kLoginNoDevice); }));
    EXPECT_FALSE(startup.isBlocking());

    startup.onResumed();
    QCoreApplication::processEvents();
    EXPECT_EQ(services.checks, 3);
    EXPECT_EQ(services.log.count(kLoginNoDevice), 1);
    EXPECT_GE(view.refreshes, 2);
}

TEST(SplashStartupTest, ClockCheckEdgeCases) {
    {
        SCOPED_TRACE("an unreadable clock blocks");
        FakeSplashServices services;
        FakeSplashView view(services.log);
        services.clock = {AutoTimeStatus::error, DeviceTimeGuardPlatform::windows};
        SplashStartup startup(services, view);
        QCoro::waitFor(startup.handleStartup());
        EXPECT_TRUE(startup.isBlocking());
    }
    {
        SCOPED_TRACE("an edition without the check skips it");
        FakeSplashServices services;
        FakeSplashView view(services.log);
        services.edition = AppType::kds;
        services.clock = {AutoTimeStatus::disabled, DeviceTimeGuardPlatform::windows};
        SplashStartup startup(services, view);
        QCoro::waitFor(startup.handleStartup());
        EXPECT_EQ(services.checks, 0);
        EXPECT_EQ(services.log, QStringList({"updateAllBaseUrl 0", kLoginNoDevice}));
    }
    {
        SCOPED_TRACE("a page closed during the check goes nowhere");
        FakeSplashServices services;
        FakeSplashView view(services.log);
        services.heldCheck.emplace();
        SplashStartup startup(services, view);
        auto task = startup.handleStartup();
        view.mounted = false;
        services.heldCheck->complete({AutoTimeStatus::enabled, DeviceTimeGuardPlatform::windows});
        QCoro::waitFor(std::move(task));
        EXPECT_FALSE(startup.startupBegun());
        EXPECT_TRUE(services.log.isEmpty());
    }
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "settings opened" : "settings not opened");
        FakeSplashServices services;
        FakeSplashView view(services.log);
        services.settingsOpen = opened;
        SplashStartup startup(services, view);
        QCoro::waitFor(startup.openDateTimeSettings());
        EXPECT_EQ(services.log.contains("TOAST open settings failed"), !opened);
    }
}

}  // namespace
