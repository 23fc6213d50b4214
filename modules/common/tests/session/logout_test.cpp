#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <stdexcept>

#include "session_fakes.h"
#include "sync_wait.h"

namespace {

using session_fakes::Session;

struct LogoutCase {
    const char* name;
    std::optional<std::int64_t> deviceType;
    bool ignoreCallApi;
    bool backToLogin;
    QStringList expected;
};
void PrintTo(const LogoutCase& c, std::ostream* os) {
    *os << c.name;
}

const QStringList logoutCommonMiddle = {"preferences.clear", "preferences.clearLoginLocalData",
                                        "system.stop", "shopEvents.disconnect"};
const QStringList logoutCashierLinks = {"cashierPusher.disconnect", "cashierServer.stop"};
const QStringList logoutHandheldLinks = {"pdaPusher.disconnect userInitiated=1",
                                         "pdaSocket.disconnect"};
const QStringList logoutTail = {"orderProcessing.stop", "orderSync.dispose", "action first",
                                "action second", "api.restore"};
const QStringList logoutBack = {"ui.closeLoading", "backToLogin"};

class LogoutTest : public ::testing::TestWithParam<LogoutCase> {
protected:
    void SetUp() override {
        CommonFunc::setBackToLogin([this](QObject* context) -> QCoro::Task<void> {
            session.log->push_back(context == &session.rootPage ? "backToLogin"
                                                                : "backToLogin elsewhere");
            co_return;
        });
        for (const char* name : {"first", "second"}) {
            CommonFunc::addLogoutAction(
                [this, name] { session.log->push_back(QStringLiteral("action ") + name); },
                QString::fromLatin1(name));
        }
    }
    Session session;
};

TEST_P(LogoutTest, CallsEveryStepInOrderForTheDeviceRole) {
    const LogoutCase& c = GetParam();
    session.signIn(c.deviceType);
    session.preferences->values[QStringLiteral("isLoginLocal")] = true;
    session.preferences->values[QStringLiteral("loginLocalData")] = R"({"user":{"pin":"1234"}})";

    syncWait(CommonFunc::logout({.backToLogin = c.backToLogin, .ignoreCallApi = c.ignoreCallApi}));

    EXPECT_EQ(*session.log, c.expected);
    EXPECT_FALSE(UserManager::instance().user());
    for (const char* key : {"accessToken", "accountId", "isLoginLocal", "loginLocalData"}) {
        EXPECT_FALSE(session.preferences->values.contains(QString::fromLatin1(key))) << key;
    }
    EXPECT_TRUE(CommonFunc::logoutActionNames().isEmpty());  // each ran once
}

INSTANTIATE_TEST_SUITE_P(
    Roles, LogoutTest,
    ::testing::Values(LogoutCase{"cashier", 0, false, true,
                                 QStringList{"orderCode.upload", "server.logout"} +
                                     logoutCommonMiddle + logoutCashierLinks + logoutTail +
                                     logoutBack},
                      LogoutCase{"handheld", 2, false, true,
                                 QStringList{"server.logout"} + logoutCommonMiddle +
                                     logoutHandheldLinks + logoutTail + logoutBack},
                      LogoutCase{"accountWithoutDevice", std::nullopt, false, true,
                                 QStringList{"server.logout"} + logoutCommonMiddle +
                                     logoutHandheldLinks + logoutTail + logoutBack},
                      LogoutCase{"cashierWithoutServerCalls", 0, true, true,
                                 logoutCommonMiddle + logoutCashierLinks + logoutTail + logoutBack},
                      LogoutCase{"cashierStayingOnThePage", 0, false, false,
                                 QStringList{"orderCode.upload", "server.logout"} +
                                     logoutCommonMiddle + logoutCashierLinks + logoutTail}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogoutTest, WithoutAnAccessTokenNothingHappens) {
    session.login->loginDevice = LoginDeviceInfo{0, QStringLiteral("C01"), 0};
    syncWait(CommonFunc::logout());
    EXPECT_TRUE(session.log->isEmpty());
    EXPECT_EQ(CommonFunc::logoutActionNames(), (QStringList{"first", "second"}));
}

TEST_F(LogoutTest, ASecondSignOutWhileOneRunsDoesNothingMore) {
    session.signIn(0);
    session.preferences->clearGate.emplace();
    int finished = 0;
    auto run = [](int& done) -> QCoro::Task<void> {
        co_await CommonFunc::logout();
        ++done;
    };
    auto first = run(finished);
    auto second = run(finished);
    EXPECT_EQ(finished, 0);
    session.preferences->clearGate->complete();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(session.log->count("preferences.clear"), 1);
    EXPECT_EQ(session.log->count("system.stop"), 1);
    EXPECT_EQ(session.log->count("action first"), 1);
}

TEST_F(LogoutTest, AnActionAddedDuringASignOutWaitsForTheNextOne) {
    CommonFunc::addLogoutAction(
        [this] {
            session.log->push_back("action adder");
            CommonFunc::addLogoutAction([this] { session.log->push_back("action late"); },
                                        QStringLiteral("late"));
        },
        QStringLiteral("adder"));
    session.signIn(0);
    syncWait(CommonFunc::logout());
    EXPECT_TRUE(session.log->contains("action adder"));
    EXPECT_FALSE(session.log->contains("action late"));
    EXPECT_EQ(CommonFunc::logoutActionNames(), (QStringList{"late"}));

    session.log->clear();
    session.signIn(0);
    syncWait(CommonFunc::logout());
    EXPECT_TRUE(session.log->contains("action late"));
    EXPECT_FALSE(session.log->contains("action adder"));
}

TEST_F(LogoutTest, AFailingActionDoesNotKeepTheOthersFromCleaningUp) {
    CommonFunc::addLogoutAction(
        []() -> QCoro::Task<void> {
            throw std::runtime_error("reset failed");
            co_return;
        },
        QStringLiteral("first"));  // replaces "first", keeps its place
    session.signIn(0);
    EXPECT_NO_THROW(syncWait(CommonFunc::logout()));
    EXPECT_TRUE(session.log->contains("action second"));
    EXPECT_TRUE(session.log->contains("backToLogin"));
    EXPECT_TRUE(CommonFunc::logoutActionNames().isEmpty());
}

TEST_F(LogoutTest, ForcedSignOutReportsAndSignsOutWithOrWithoutAPage) {
    for (const bool pageShown : {true, false}) {
        SCOPED_TRACE(pageShown ? "page shown" : "no page");
        session.log->clear();
        session.ui->page = pageShown ? &session.rootPage : nullptr;
        session.signIn(0);
        syncWait(CommonFunc::showErrorDialogAndForceLogout(QStringLiteral("staff_switch")));
        const QStringList& log = *session.log;
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.first(), "chat.error Force logout: invalid session source=staff_switch");
        EXPECT_EQ(log.contains(QStringLiteral("ui.notice Có lỗi xảy ra, vui lòng đăng nhập lại")),
                  pageShown);
        EXPECT_TRUE(log.contains("api.restore"));
        EXPECT_FALSE(session.preferences->values.contains(QStringLiteral("accessToken")));
    }
}

TEST_F(LogoutTest, SessionEndedNamesTheDeviceThenSignsOut) {
    session.signIn(0);
    syncWait(CommonFunc::showSessionEndedDialogAndLogout(&session.rootPage));
    QCoreApplication::sendPostedEvents();
    ASSERT_GE(session.log->size(), 2);
    EXPECT_EQ(session.log->first(),
              QStringLiteral("ui.notice Mã thiết bị C01 đã được đăng nhập trên thiết bị khác"));
    EXPECT_TRUE(session.log->contains("backToLogin"));
}

}  // namespace
