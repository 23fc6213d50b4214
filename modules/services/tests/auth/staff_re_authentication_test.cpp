#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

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

    Auth make() {
        Auth::Environment env;
        env.findStaffByPassword = [this](const QString&, const QString&) { return localStaff; };
        env.findStaffByPin = [this](const QString&) { return localStaff; };
        env.currentUser = [this] {
            User u = User::empty();
            return u.copyWith(signedInAccount);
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
    EXPECT_EQ(*w.loginRequest, (Json{{"shop_id", 77}}));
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

}  // namespace
