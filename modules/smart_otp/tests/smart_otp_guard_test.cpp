#include "smart_otp/smart_otp_guard.h"

#include <gtest/gtest.h>

#include <QSet>

#include "common/clock.h"
#include "smart_otp_guard_fakes.h"
#include "sync_wait.h"

namespace {

class SmartOtpGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        SmartOtpGuard::setEnvironment(shop.environment());
        SmartOtpGuard::clearUsedOtps();
    }
    void TearDown() override {
        SmartOtpGuard::setEnvironment(std::nullopt);
        SmartOtpGuard::clearUsedOtps();
    }
    SmartOtpFakeShop shop;
    ManualClock clock{QDateTime::fromSecsSinceEpoch(1'800'000'000)};
    ScopedClockOverride scoped{clock};
};

// The gate answers true for the permission or an accepted code, and nothing else: a shop that
// switches codes off for an action leaves it to those who hold the permission.
TEST_F(SmartOtpGuardTest, LetsThroughOnlyThePermissionOrAnAcceptedCode) {
    const struct {
        const char* name;
        bool permission;
        const char* setting;
        bool pageAccepts;
        bool allowed;
        bool pageOpens;
    } cases[] = {
        {"permission, codes on", true, "{}", false, true, false},
        {"permission, codes off", true, R"({"enabled":false})", false, true, false},
        {"code accepted", false, "{}", true, true, true},
        {"code refused or page left", false, "{}", false, false, true},
        {"codes off for the shop", false, R"({"enabled":false})", true, false, false},
        {"codes off for the action", false, R"({"allowed_actions":{"discount_bill":false}})",
         true, false, false},
        {"action missing from the list", false, R"({"allowed_actions":{"reprint_kitchen":false}})",
         true, true, true},
        {"unreadable settings", false, "{not json", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shop.permissions.clear();
        if (c.permission) shop.permissions.insert(Permission::allowOrderDiscountSurcharge);
        shop.local.smartOtpSetting = QString::fromUtf8(c.setting);
        shop.pageAccepts = c.pageAccepts;
        shop.pagesOpened = 0;
        EXPECT_EQ(syncWait(SmartOtpGuard::verifyIfNeeded(nullptr, SmartOtpAction::discountBill)),
                  c.allowed);
        EXPECT_EQ(shop.pagesOpened, c.pageOpens ? 1 : 0);
    }
}

TEST_F(SmartOtpGuardTest, ACallerNamesEveryPermissionItsCaseNeeds) {
    shop.local.smartOtpSetting = QStringLiteral(R"({"enabled":false})");
    shop.permissions = {Permission::addEditOrder};
    const QList<Permission> afterPrint = {Permission::editCancelOrderAfterPrintPayment,
                                          Permission::allowCancelAddedItems};
    EXPECT_FALSE(syncWait(SmartOtpGuard::verifyIfNeeded(
        nullptr, SmartOtpAction::editOrCancelOrderedProduct, afterPrint)));
    shop.permissions.insert(afterPrint.begin(), afterPrint.end());
    EXPECT_TRUE(syncWait(SmartOtpGuard::verifyIfNeeded(
        nullptr, SmartOtpAction::editOrCancelOrderedProduct, afterPrint)));
}

TEST_F(SmartOtpGuardTest, AUsedCodeStaysUsedUntilItsValidityEnds) {
    const QDateTime until = clock.now().addSecs(30);
    SmartOtpGuard::markOtpUsed(QStringLiteral("1234"), until);
    SmartOtpGuard::markOtpUsed(QStringLiteral("5678"), clock.now());  // already over: nothing
    SmartOtpGuard::markOtpUsed(QString(), until);
    // An earlier time never shortens an entry.
    SmartOtpGuard::markOtpUsed(QStringLiteral("1234"), clock.now().addSecs(10));
    EXPECT_TRUE(SmartOtpGuard::isOtpUsed(QStringLiteral("1234")));
    EXPECT_FALSE(SmartOtpGuard::isOtpUsed(QStringLiteral("5678")));
    clock.advance(std::chrono::seconds(29));
    EXPECT_TRUE(SmartOtpGuard::isOtpUsed(QStringLiteral("1234")));
    clock.advance(std::chrono::seconds(1));
    EXPECT_FALSE(SmartOtpGuard::isOtpUsed(QStringLiteral("1234")));
}

TEST_F(SmartOtpGuardTest, KeysAreTwentyFourEvenlyDrawnLettersAndDigits) {
    QSet<QChar> seen;
    QSet<QString> keys;
    for (int i = 0; i < 400; ++i) {
        const QString key = SmartOtpGuard::generateRawSecretKey();
        ASSERT_EQ(key.size(), 24);
        for (QChar c : key) {
            ASSERT_TRUE(c.unicode() < 128 && c.isLetterOrNumber()) << key.toStdString();
            seen.insert(c);
        }
        keys.insert(key);
    }
    // 9,600 draws reach all 62 characters unless some can never come up.
    EXPECT_EQ(seen.size(), 62);
    EXPECT_EQ(keys.size(), 400);
    EXPECT_EQ(SmartOtpGuard::buildOtpSecretKey(QStringLiteral("abc")), QStringLiteral("ZFNBOTPabc"));
}

TEST_F(SmartOtpGuardTest, AnExistingKeyIsKeptAndAMissingOneIsCreatedOnce) {
    shop.local.timebaseOtpSecretKey = QStringLiteral("  Kept123  ");
    EXPECT_EQ(syncWait(SmartOtpGuard::ensureTimebaseOtpSecretKey()), QStringLiteral("Kept123"));
    EXPECT_EQ(shop.updatesSent, 0);

    shop.local.timebaseOtpSecretKey.clear();
    const QString made = syncWait(SmartOtpGuard::ensureTimebaseOtpSecretKey());
    EXPECT_EQ(made.size(), 24);
    EXPECT_EQ(shop.serverKey, made);
    EXPECT_EQ(shop.local.timebaseOtpSecretKey, made);
    EXPECT_EQ(shop.lastUpdate.value("shop_id", 0), 77);
    EXPECT_EQ(shop.announcements, 1);
}

// Two managers opening the code display at once must end with one key for the shop.
TEST_F(SmartOtpGuardTest, AKeyAnotherDeviceMadeWinsOverTheOneMadeHere) {
    shop.serverKey = QStringLiteral("MadeElsewhere1");  // not downloaded here yet
    EXPECT_EQ(syncWait(SmartOtpGuard::ensureTimebaseOtpSecretKey()), QStringLiteral("MadeElsewhere1"));
    EXPECT_EQ(shop.updatesSent, 0);

    shop.serverKey.clear();
    shop.local.timebaseOtpSecretKey.clear();
    shop.keyArrivingDuringUpdate = QStringLiteral("MadeElsewhere2");
    EXPECT_EQ(syncWait(SmartOtpGuard::ensureTimebaseOtpSecretKey()), QStringLiteral("MadeElsewhere2"));
    EXPECT_EQ(shop.local.timebaseOtpSecretKey, QStringLiteral("MadeElsewhere2"));
}

TEST_F(SmartOtpGuardTest, AFailedSendStoresNoKey) {
    shop.updateFails = true;
    EXPECT_THROW(syncWait(SmartOtpGuard::ensureTimebaseOtpSecretKey()), std::runtime_error);
    EXPECT_TRUE(shop.local.timebaseOtpSecretKey.isEmpty());
    EXPECT_EQ(shop.announcements, 0);
}

}  // namespace
