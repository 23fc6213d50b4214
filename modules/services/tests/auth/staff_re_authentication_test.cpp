#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/session/attempt_limiter.h"
#include "data/entities/staff/staff.h"
#include "data/entities/user/user.h"
#include "network/models/login_response.h"
#include "services/auth/staff_re_authentication.h"
#include "sync_wait.h"

namespace {

using Auth = StaffReAuthentication;

// Local staff records, the signed-in user and the server, in memory; every call is recorded.
struct ReAuthWorld {
    std::optional<Staff> localStaff;
    std::int64_t signedInAccount = 5;
    bool serverAccepts = true;
    std::optional<std::int64_t> loginAnswerId = 9;

    std::optional<User> switchedTo;
    bool forcedOut = false;
    std::optional<Json> confirmRequest;
    std::optional<Json> loginRequest;
    std::optional<std::int64_t> saved;
    User signedIn = User::empty();
    int resyncs = 0;
    bool resyncFails = false;
    std::shared_ptr<AttemptLimiter> limiter = std::make_shared<AttemptLimiter>();

    Auth make() {
        Auth::Environment env;
        env.findStaffByPassword = [this](const QString&, const QString&) { return localStaff; };
        env.findStaffByPin = [this](const QString&) { return localStaff; };
        env.currentUser = [this] {
            User u = signedIn;
            u.accountId = signedInAccount;
            return u;
        };
        env.switchUser = [this](const User& u) { switchedTo = u; };
        env.forceLogout = [this] { forcedOut = true; };
        env.confirmAuthen = [this](Json request) -> QCoro::Task<std::pair<bool, QString>> {
            confirmRequest = request;
            co_return std::pair<bool, QString>(serverAccepts, QString());
        };
        env.login = [this](Json request) -> QCoro::Task<LoginResponse> {
            loginRequest = request;
            LoginResponse answer;
            answer.id = loginAnswerId;
            co_return answer;
        };
        env.saveUserLogin = [this](const LoginResponse& a) { saved = a.id; };
        env.loginDeviceCode = [] { return std::optional<QString>(QStringLiteral("DEV-1")); };
        env.shopId = [] { return std::optional<std::int64_t>(77); };
        env.deviceInfo = [] { return Json{{"device_id", "abc"}}; };
        env.limiter = limiter;
        env.resyncPermissions = [this]() -> QCoro::Task<void> {
            ++resyncs;
            if (resyncFails) throw std::runtime_error("offline");
            co_return;
        };
        return Auth(env);
    }
};

Staff staffWithAccount(std::int64_t id) {
    Staff s;
    s.staffId = id;
    s.fullName = QStringLiteral("Lan");
    return s;
}

const Auth::Credentials kAccount{Auth::LoginType::account, QStringLiteral("Lan"),
                                 QStringLiteral("pw")};
const Auth::Credentials kPin{Auth::LoginType::pin, QStringLiteral("123456"), {}};

TEST(StaffReAuthenticationTest, ALocalMatchAcceptsAndSwitchesOnlyToSomeoneElse) {
    struct Case {
        const char* name;
        std::int64_t staffAccount;
        Auth::Outcome outcome;
        bool switched;
        bool forcedOut;
    };
    const Case cases[] = {
        {"the signed-in staff", 5, Auth::Outcome::authenticated, false, false},
        {"another staff", 8, Auth::Outcome::authenticated, true, false},
        {"a record without an account", 0, Auth::Outcome::signedOut, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReAuthWorld w;
        w.localStaff = staffWithAccount(c.staffAccount);
        EXPECT_EQ(syncWait(w.make().authenticateAndLogin(kPin)), c.outcome);
        ASSERT_EQ(w.switchedTo.has_value(), c.switched);
        if (c.switched) {
            EXPECT_EQ(w.switchedTo->accountId, 8);
            EXPECT_EQ(w.switchedTo->fullName, QStringLiteral("Lan"));
        }
        EXPECT_EQ(w.forcedOut, c.forcedOut);
        EXPECT_FALSE(w.confirmRequest) << "a local match never asks the server";
    }
}

TEST(StaffReAuthenticationTest, TheServerCheckCarriesOnlyTheKeysOfItsMode) {
    ReAuthWorld w;
    EXPECT_EQ(syncWait(w.make().authenticateAndLogin(kPin)), Auth::Outcome::authenticated);
    EXPECT_EQ(*w.confirmRequest, (Json{{"pin_code", "123456"},
                                       {"login_type", "1"},
                                       {"device_code", "DEV-1"},
                                       {"app_type", 2},
                                       {"device_info", {{"device_id", "abc"}}}}));
    // The shop sign-in proves the PIN again rather than going without a credential.
    EXPECT_EQ(*w.loginRequest, (Json{{"pin_code", "123456"},
                                     {"login_type", "1"},
                                     {"device_code", "DEV-1"},
                                     {"shop_id", 77}}));
    EXPECT_EQ(w.saved, 9);

    ReAuthWorld a;
    syncWait(a.make().authenticateAndLogin(kAccount));
    EXPECT_EQ(*a.confirmRequest, (Json{{"user", "Lan"},
                                       {"pass", "pw"},
                                       {"app_type", 2},
                                       {"device_info", {{"device_id", "abc"}}}}));
    EXPECT_EQ(*a.loginRequest, (Json{{"user", "Lan"}, {"pass", "pw"}, {"shop_id", 77}}));
}

TEST(StaffReAuthenticationTest, AWrongBranchOrAnUnknownAccountSignsNobodyIn) {
    ReAuthWorld wrong;
    wrong.serverAccepts = false;
    EXPECT_EQ(syncWait(wrong.make().authenticateAndLogin(kAccount)), Auth::Outcome::wrongBranch);
    EXPECT_FALSE(wrong.loginRequest);

    ReAuthWorld unknown;
    unknown.loginAnswerId.reset();
    EXPECT_EQ(syncWait(unknown.make().authenticateAndLogin(kAccount)),
              Auth::Outcome::accountNotFound);
    EXPECT_FALSE(unknown.saved);
}

TEST(StaffReAuthenticationTest, ASwitchFromAManagerToACashierKeepsNothingOfTheManager) {
    ReAuthWorld w;
    w.signedIn.userName = QStringLiteral("manager");
    w.signedIn.fullName = QStringLiteral("Manager");
    w.signedIn.role = 1;
    w.signedIn.roleId = 11;
    w.signedIn.token = QStringLiteral("manager-token");
    w.signedIn.permissionKeys = QStringList{QStringLiteral("cancel_unpaid_order"),
                                            QStringLiteral("reprint_kitchen_order")};
    w.signedIn.shopId = 77;
    w.signedIn.shopName = QStringLiteral("Shop");
    Staff cashier = staffWithAccount(8);
    cashier.username = QStringLiteral("cashier");
    cashier.roleShop = 3;
    cashier.rolePermissionId = 33;
    cashier.token = QStringLiteral("cashier-token");
    w.localStaff = cashier;

    struct Case {
        const char* name;
        bool resyncFails;
    };
    for (const Case& c : {Case{"online", false}, Case{"offline", true}}) {
        SCOPED_TRACE(c.name);
        w.switchedTo.reset();
        w.resyncFails = c.resyncFails;
        EXPECT_EQ(syncWait(w.make().authenticateAndLogin(kPin)), Auth::Outcome::authenticated);
        ASSERT_TRUE(w.switchedTo);
        const User& u = *w.switchedTo;
        EXPECT_EQ(u.accountId, 8);
        EXPECT_EQ(u.userName, QStringLiteral("cashier"));
        EXPECT_EQ(u.fullName, QStringLiteral("Lan"));
        EXPECT_EQ(u.role, 3);
        EXPECT_EQ(u.roleId, 33);
        EXPECT_EQ(u.token, QStringLiteral("cashier-token"));
        EXPECT_EQ(u.permissionKeys, QStringList{}) << "no manager right survives the switch";
        EXPECT_EQ(u.shopId, 77);
        EXPECT_EQ(u.shopName, QStringLiteral("Shop"));
    }
    EXPECT_EQ(w.resyncs, 2) << "the cashier's own permissions are asked for each time";
}

TEST(StaffReAuthenticationTest, WrongAttemptsLockThePageAndAnAcceptanceOpensIt) {
  for (const Auth::Credentials& typed : {kPin, kAccount}) {
    SCOPED_TRACE(typed.loginType == Auth::LoginType::pin ? "PIN" : "password");
    ManualClock clock;
    ScopedClockOverride installed(clock);
    ReAuthWorld w;
    w.serverAccepts = false;  // no local match and the server refuses: a wrong PIN
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(syncWait(w.make().authenticateAndLogin(typed)), Auth::Outcome::wrongBranch);
    }
    w.confirmRequest.reset();
    struct Step {
        const char* name;
        std::int64_t advanceMs;
        Auth::Outcome outcome;
    };
    const Step steps[] = {
        {"at once after the fifth", 0, Auth::Outcome::lockedOut},
        {"29 s later", 29'000, Auth::Outcome::lockedOut},
        {"30 s later", 1'000, Auth::Outcome::wrongBranch},
        {"the wait has doubled", 59'000, Auth::Outcome::lockedOut},
        {"after 60 s", 1'000, Auth::Outcome::wrongBranch},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        clock.advance(std::chrono::milliseconds(s.advanceMs));
        w.confirmRequest.reset();
        EXPECT_EQ(syncWait(w.make().authenticateAndLogin(typed)), s.outcome);
        EXPECT_EQ(w.confirmRequest.has_value(), s.outcome != Auth::Outcome::lockedOut)
            << "a locked page checks nothing";
    }
    EXPECT_EQ(w.make().lockedSeconds(), 120);

    // Even a right PIN waits; once heard, it clears the count.
    w.localStaff = staffWithAccount(5);
    EXPECT_EQ(syncWait(w.make().authenticateAndLogin(typed)), Auth::Outcome::lockedOut);
    clock.advance(std::chrono::minutes(2));
    EXPECT_EQ(syncWait(w.make().authenticateAndLogin(typed)), Auth::Outcome::authenticated);
    EXPECT_EQ(w.limiter->failures(), 0);
  }
}

TEST(StaffReAuthenticationTest, AWrongAttemptCountsEvenWhenTheServerCannotBeReached) {
    ReAuthWorld w;
    auto make = [&w] {
        Auth::Environment env;
        env.findStaffByPin = [](const QString&) { return std::optional<Staff>(); };
        env.confirmAuthen = [](Json) -> QCoro::Task<std::pair<bool, QString>> {
            throw std::runtime_error("no connection");
            co_return std::pair<bool, QString>();
        };
        env.loginDeviceCode = [] { return std::optional<QString>(); };
        env.deviceInfo = [] { return Json::object(); };
        env.limiter = w.limiter;
        return Auth(env);
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_THROW(syncWait(make().authenticateAndLogin(kPin)), std::runtime_error);
    }
    EXPECT_EQ(syncWait(make().authenticateAndLogin(kPin)), Auth::Outcome::lockedOut)
        << "an offline device is not a free guessing machine";
}

}  // namespace
