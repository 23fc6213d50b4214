#include "staff_test_fixture.h"

#include "common/crypto/crypto_utils.h"
#include "network/error_handler.h"
#include "network/http_client.h"
#include "network/http_headers.h"
#include "network/failure.h"
#include "network/interceptors/auth_interceptor.h"

namespace {

// How the cloud service answers both sign-in steps.
enum class Peer { stopped, status500, status598, status599, silent };

class OfflineSignInTest : public StaffTillTest {
protected:
    void SetUp() override {
        StaffTillTest::SetUp();
        signInOwner();
        syncWait(staff_->syncStaff());
        keepBranch(cloud_.demoShopId(), 2002);
        onlineHost_ = client_->systemDomain();
        onlineApiDomain_ = preferences_->getString("apiDomain").value_or(QString());
    }

    void script(Peer peer) {
        client_->setBaseUrl(ApiType::system, onlineHost_);
        syncWait(preferences_->setString("apiDomain", onlineApiDomain_));
        if (peer == Peer::stopped) {
            // Nothing listens there any more: neither the account step nor, at the stored shop
            // host, the shop step reaches anyone.
            client_->setBaseUrl(ApiType::system, QStringLiteral("https://127.0.0.1:1"));
            syncWait(preferences_->setString("apiDomain", QStringLiteral("127.0.0.1:1")));
            return;
        }
        local_cloud::CloudFault fault;
        fault.message = QStringLiteral("Bảo trì");
        fault.status = peer == Peer::status500 ? 500 : peer == Peer::status598 ? 598 : 599;
        if (peer == Peer::silent) {
            fault.status = 200;
            fault.delayMs = 60000;
        }
        // After a server error the client tries the shop sign-in once more at the same host
        // (the account sign-in at the service's backup host, which is not this peer).
        cloud_.failNext(QStringLiteral("/api/system/login"), fault);
        // The shop step is reached only after an offline account step.
        if (peer == Peer::status500 || peer == Peer::status598) {
            cloud_.failNext(QStringLiteral("/api/login"), fault, 2);
        }
    }

    // The two steps as the sign-in screen runs them; the failure's code when refused.
    struct Outcome {
        std::optional<std::int64_t> account;
        std::optional<qint64> failure;
        QString message;
    };
    Outcome signIn(const Json& request) {
        Outcome outcome;
        try {
            const UserLoginResult result = syncWait(login_->userLogin(request));
            if (!result.shop) return outcome;
            EXPECT_FALSE(result.shopChanged);
            const LoginResponse answer = syncWait(login_->login(
                Json{{"shop_id", *result.shop->shopId}, {"account_id", *result.shop->accountId}}));
            outcome.account = answer.id;
        } catch (const ErrorHandler& error) {
            outcome.failure = error.failure.errorCode;
            outcome.message = error.failure.errorMessage;
        }
        return outcome;
    }

    static Json pin(const char* code) { return Json{{"shop_code", "DEMO1001"}, {"pin_code", code}, {"login_type", "1"}}; }

    QString onlineHost_;
    QString onlineApiDomain_;
};

TEST_F(OfflineSignInTest, OnlyTheLastAccountWithItsOwnSecretSignsInWhileTheServiceIsDown) {
    const Json ownerPass{{"user", "OWNER@Demo.Zentil.Local"}, {"pass", "DemoOwner#2026"}};
    struct Case {
        const char* name;
        Peer peer;
        Json request;
        std::int64_t lastAccount;
        std::int64_t storedShop;
        std::optional<std::int64_t> signedIn;  // none: the request's own failure
    };
    const std::int64_t shop = cloud_.demoShopId();
    const Case cases[] = {
        {"PIN of the last account, peer stopped", Peer::stopped, pin("246810"), 2002, shop, 2002},
        {"PIN of the last account, 500", Peer::status500, pin("246810"), 2002, shop, 2002},
        {"PIN of the last account, 598", Peer::status598, pin("246810"), 2002, shop, 2002},
        {"599 is no outage", Peer::status599, pin("246810"), 2002, shop, std::nullopt},
        {"a time-out is no outage", Peer::silent, pin("246810"), 2002, shop, std::nullopt},
        {"wrong PIN", Peer::stopped, pin("000000"), 2002, shop, std::nullopt},
        {"another staff's PIN", Peer::stopped, pin("135790"), 2002, shop, std::nullopt},
        {"a shared PIN signs in the last account", Peer::stopped, pin("246810"), 2005, shop, 2005},
        {"capitals in the user name", Peer::stopped, ownerPass, 2001, shop, 2001},
        {"the owner's password by PIN", Peer::stopped, pin("DemoOwner#2026"), 2001, shop, std::nullopt},
        {"empty pass", Peer::stopped, Json{{"user", "owner@demo.zentil.local"}, {"pass", ""}}, 2001,
         shop, std::nullopt},
        {"no pass", Peer::stopped, Json{{"user", "owner@demo.zentil.local"}}, 2001, shop, std::nullopt},
        {"another branch's row", Peer::stopped, pin("246810"), 2002, 1002, std::nullopt},
        {"sign-in not allowed (loginFlg 0)", Peer::stopped, pin("112233"), 2004, shop, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offline_->onlineSignedIn();
        branches_.clear();
        keepBranch(c.storedShop, c.lastAccount);
        syncWait(preferences_->setInt("shopId", c.storedShop));
        syncWait(preferences_->remove("isLoginLocal"));
        script(c.peer);
        cloud_.clearRequests();

        const Outcome outcome = signIn(c.request);
        EXPECT_EQ(outcome.account, c.signedIn);
        EXPECT_EQ(preferences_->getBool("isLoginLocal") == true, c.signedIn.has_value());
        if (c.signedIn) {
            EXPECT_FALSE(outcome.failure.has_value());
            // An offline session sends no session headers, to the stored shop's host.
            EXPECT_TRUE(client_->client(ApiType::system).headers().text(QStringLiteral("Authorization")).isEmpty());
        } else {
            EXPECT_TRUE(outcome.failure.has_value());
        }
        if (c.peer == Peer::status599) {
            EXPECT_EQ(outcome.failure, 599) << outcome.message.toStdString();
        }
    }
}

TEST_F(OfflineSignInTest, RepeatedFailuresAreDelayedAndThenShutUntilTheNextOnlineSignIn) {
    script(Peer::stopped);
    for (int attempt = 0; attempt < OfflineSignIn::kFreeAttempts; ++attempt) {
        EXPECT_FALSE(signIn(pin("999999")).account.has_value());
    }
    // The sixth attempt right away is not even checked, the right PIN included.
    EXPECT_FALSE(signIn(pin("246810")).account.has_value());
    EXPECT_EQ(offline_->failures(), OfflineSignIn::kFreeAttempts);
    nowMs_ += OfflineSignIn::kFirstDelayMs;
    EXPECT_EQ(signIn(pin("246810")).account, 2002);
    EXPECT_EQ(offline_->failures(), 0);

    // The count survives a restart: it lives in the preferences.
    for (int attempt = 0; attempt < OfflineSignIn::kLockAfter; ++attempt) {
        nowMs_ += 3'600'000;
        EXPECT_FALSE(signIn(pin("999999")).account.has_value());
    }
    nowMs_ += 86'400'000;
    EXPECT_FALSE(signIn(pin("246810")).account.has_value());
    EXPECT_FALSE(offline_->nextAttemptAtMs().has_value());

    client_->setBaseUrl(ApiType::system, onlineHost_);
    signInOwner();
    EXPECT_EQ(offline_->failures(), 0);
}

TEST_F(OfflineSignInTest, TheShopStepSignsInOnlyTheAccountWhoseSecretWasJustChecked) {
    script(Peer::stopped);
    const Json shopStep{{"shop_id", cloud_.demoShopId()}, {"account_id", 2002}};
    EXPECT_THROW(syncWait(login_->login(shopStep)), ErrorHandler);

    ASSERT_TRUE(syncWait(login_->userLogin(pin("246810"))).shop.has_value());
    Json otherAccount = shopStep;
    otherAccount["account_id"] = 2001;
    EXPECT_THROW(syncWait(login_->login(otherAccount)), ErrorHandler);
    // The one pass is spent by the refused try.
    EXPECT_THROW(syncWait(login_->login(shopStep)), ErrorHandler);

    ASSERT_TRUE(syncWait(login_->userLogin(pin("246810"))).shop.has_value());
    nowMs_ += OfflineSignIn::kStepWindowMs + 1;
    EXPECT_THROW(syncWait(login_->login(shopStep)), ErrorHandler);
    EXPECT_NE(preferences_->getBool("isLoginLocal"), true);
}

TEST_F(OfflineSignInTest, AnOfflineSessionKeepsTheLastOnlinePermissions) {
    syncWait(login_->syncPermission());
    const QStringList online = *current_->permissionKeys;
    ASSERT_FALSE(online.isEmpty());
    keepBranch(cloud_.demoShopId(), 2001);
    script(Peer::stopped);
    ASSERT_EQ(signIn(Json{{"user", "owner@demo.zentil.local"}, {"pass", "DemoOwner#2026"}}).account, 2001);
    EXPECT_EQ(syncWait(login_->getUserPermissionKeys()), online);
}

TEST_F(OfflineSignInTest, TheReplayWhenTheServiceIsBackSignsInOnlineOrEndsTheSession) {
    struct Case {
        const char* name;
        std::optional<int> replayStatus;  // none: the service accepts
    };
    const Case cases[] = {{"accepted", std::nullopt}, {"refused with 401", 401}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json user = pin("246810");
        const Json shop{{"shop_id", cloud_.demoShopId()}, {"account_id", 2002}};
        script(Peer::stopped);
        ASSERT_EQ(signIn(user).account, 2002);
        // What the sign-in screen keeps after an offline sign-in: the typed PIN, protected.
        ASSERT_TRUE(syncWait(preferences_->setString(
            "loginLocalData", QString::fromStdString(Json{{"user", user}, {"shop", shop}}.dump()))));
        EXPECT_FALSE(allFileBytes().contains("246810"));

        // The service is back; the first request of the system family replays both steps.
        syncWait(preferences_->setString("apiDomain", onlineApiDomain_));
        cloud_.clearRequests();
        environment_->replays = 0;
        environment_->logouts = 0;
        if (c.replayStatus) {
            local_cloud::CloudFault refused;
            refused.status = *c.replayStatus;
            cloud_.failNext(QStringLiteral("/api/system/login"), refused);
        }

        if (c.replayStatus) {
            EXPECT_ANY_THROW(syncWait(staff_->syncStaffGroup()));
            EXPECT_EQ(environment_->replays, 1);
            EXPECT_EQ(environment_->logouts, 1);
            EXPECT_TRUE(cloud_.requestsTo(QStringLiteral("/api/getListAccountGroup")).empty());
        } else {
            EXPECT_NO_THROW(syncWait(staff_->syncStaffGroup()));
            EXPECT_EQ(environment_->replays, 2);
            EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/system/login")).size(), 1u);
            EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/login")).size(), 1u);
            const auto listed = cloud_.requestsTo(QStringLiteral("/api/getListAccountGroup"));
            ASSERT_EQ(listed.size(), 1u);
            EXPECT_EQ(listed[0].header("Authorization"),
                      ("Bearer " + preferences_->getString("accessToken").value_or(QString())).toUtf8());
        }
        // Either way the markers and the typed secret are gone, so no later request replays.
        EXPECT_FALSE(preferences_->store().contains("loginLocalData"));
        EXPECT_FALSE(preferences_->store().contains("isLoginLocal"));
        const int replays = environment_->replays;
        if (!c.replayStatus) syncWait(staff_->syncStaffGroup());
        EXPECT_EQ(environment_->replays, replays);
    }
}

}  // namespace
