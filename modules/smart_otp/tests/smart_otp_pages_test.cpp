#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/theme/kit_timings.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "resources/s.h"
#include "smart_otp/smart_otp_config_page.h"
#include "smart_otp/smart_otp_display_page.h"
#include "smart_otp/smart_otp_guard.h"
#include "smart_otp/smart_otp_totp.h"
#include "smart_otp/smart_otp_verification_page.h"
#include "smart_otp_guard_fakes.h"
#include "widget_test_support.h"

namespace {

const QString kSmartOtpPagesRawKey = QStringLiteral("Abc123Def456Ghi789Jkl012");

// The three pages in a shown window, on a manual clock and an in-memory shop.
class SmartOtpPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        KitTimings::setAllZero();
        S::load(AppLocale{"vi", std::nullopt});
        shop.permissions = {Permission::basicInformation};
        shop.local.timebaseOtpSecretKey = kSmartOtpPagesRawKey;
        SmartOtpGuard::setEnvironment(shop.environment());
        SmartOtpGuard::clearUsedOtps();
        host = std::make_unique<WindowHost>();
        host->resize(800, 600);
        host->show();
        host->navigator()->openPage(new QWidget, {QStringLiteral("/home"), {}});
        spin();
    }
    void TearDown() override {
        host.reset();
        spin();
        SmartOtpGuard::setEnvironment(std::nullopt);
        SmartOtpGuard::clearUsedOtps();
    }
    static void spin() { widget_test::spin(); }
    template <class Page>
    Page* open(Page* page, const char* name) {
        route = host->navigator()->openPage(page, {QString::fromLatin1(name), {}});
        spin();
        return page;
    }
    void wait(int ms) {
        clock.advance(std::chrono::milliseconds(ms));
        spin();
    }
    QString currentCode(int period = 60) const {
        return SmartOtpTotp::generate(period, SmartOtpGuard::buildOtpSecretKey(kSmartOtpPagesRawKey));
    }
    void screenshot(const char* name) { widget_test::screenshot(host.get(), name); }
    // A code that is none of the codes accepted now.
    QString wrongCode() const {
        for (int n = 0;; ++n) {
            const QString code = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
            if (!SmartOtpTotp::match(code, 60, SmartOtpGuard::buildOtpSecretKey(kSmartOtpPagesRawKey)) &&
                !SmartOtpTotp::match(code, 30, SmartOtpGuard::buildOtpSecretKey(kSmartOtpPagesRawKey))) {
                return code;
            }
        }
    }

    SmartOtpFakeShop shop;
    ManualClock clock{QDateTime::fromSecsSinceEpoch(1'800'000'010)};
    ScopedClockOverride scoped{clock};
    std::unique_ptr<WindowHost> host;
    Route* route = nullptr;
};

TEST_F(SmartOtpPagesTest, TheSettingsAndCodePagesRefuseUsersWithoutThePermission) {
    shop.permissions.clear();
    auto* display = open(new SmartOtpDisplayPage, "/smart_otp_display_page");
    wait(600);
    EXPECT_TRUE(display->refused());
    EXPECT_TRUE(display->code().isEmpty());
    EXPECT_EQ(shop.updatesSent, 0);
    auto* config = open(new SmartOtpConfigPage, "/smart_otp_config_page");
    wait(500);
    EXPECT_TRUE(config->refused());
    config->submit();
    wait(500);
    EXPECT_EQ(shop.updatesSent, 0);
}

TEST_F(SmartOtpPagesTest, TheDisplayShowsTheCurrentCodeAndCountsDown) {
    auto* page = open(new SmartOtpDisplayPage, "/smart_otp_display_page");
    EXPECT_EQ(page->shownCode(), QStringLiteral("----"));
    wait(500);
    ASSERT_FALSE(page->isLoading());
    const QString code = currentCode();
    EXPECT_EQ(page->code(), code);
    EXPECT_EQ(page->shownCode(), QStringList({code.mid(0, 1), code.mid(1, 1), code.mid(2, 1),
                                              code.mid(3, 1)}).join(' '));
    const int left = page->secondsLeft();
    wait(1000);
    EXPECT_EQ(page->secondsLeft(), left == 1 ? 60 : left - 1);
    page->copyButton()->tap();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), page->code());
    screenshot("smart_otp_display");
}

TEST_F(SmartOtpPagesTest, TheDisplayReportsAKeyThatCannotBeMade) {
    shop.local.timebaseOtpSecretKey.clear();
    shop.updateFails = true;
    auto* page = open(new SmartOtpDisplayPage, "/smart_otp_display_page");
    wait(500);
    EXPECT_EQ(page->shownCode(), QStringLiteral("----"));
    EXPECT_EQ(page->error(), S::current().smartOtpGenerateSecretFailed());
    EXPECT_FALSE(page->copyButton()->reacts());
}

TEST_F(SmartOtpPagesTest, TheSettingsPageSavesWhatWasEdited) {
    shop.local.smartOtpSetting = QStringLiteral(R"({"enabled":true,"otp_duration_seconds":45})");
    auto* page = open(new SmartOtpConfigPage, "/smart_otp_config_page");
    wait(450);
    ASSERT_FALSE(page->isLoading());
    EXPECT_EQ(page->period(), 60);  // only 30 and 60 are offered
    page->setPeriod(30);
    page->setActionSwitch(SmartOtpAction::discountBill, false);
    screenshot("smart_otp_config");
    auto closed = route->result();
    page->submit();
    spin();
    QCoro::waitFor(std::move(closed));
    const SmartOtpSettingDto saved =
        SmartOtpSettingDto::parseJsonToObject(QString::fromStdString(shop.lastUpdate["smart_otp_setting"].get<std::string>()));
    EXPECT_EQ(saved.otpDurationSeconds, 30);
    EXPECT_FALSE(saved.isActionEnabled(SmartOtpAction::discountBill));
    EXPECT_TRUE(saved.isActionEnabled(SmartOtpAction::reprintKitchen));
    EXPECT_EQ(SmartOtpSettingDto::parseJsonToObject(shop.local.smartOtpSetting), saved);
    EXPECT_EQ(shop.announcements, 1);
}

class SmartOtpEntryTest : public SmartOtpPagesTest {
protected:
    SmartOtpVerificationPage* openEntry() {
        return open(new SmartOtpVerificationPage(limit), "/smart_otp_verification_page");
    }
    void enter(SmartOtpVerificationPage* page, const QString& code) {
        page->input()->setText(code);
        spin();
        wait(450);
    }
    SmartOtpAttemptLimit::State attempts;
    std::shared_ptr<SmartOtpAttemptLimit> limit = std::make_shared<SmartOtpAttemptLimit>(
        SmartOtpAttemptLimit::Storage{
            [this] { return attempts; },
            [this](SmartOtpAttemptLimit::State s) -> QCoro::Task<void> {
                attempts = s;
                co_return;
            }},
        &clock);
};

TEST_F(SmartOtpEntryTest, AnAcceptedCodeClosesWithTrueAndIsRefusedAsUsedAfterwards) {
    auto* page = openEntry();
    screenshot("smart_otp_verification");
    auto result = route->result();
    const QString code = currentCode();
    enter(page, code);
    EXPECT_EQ(QCoro::waitFor(std::move(result)), QVariant(true));
    EXPECT_TRUE(SmartOtpGuard::isOtpUsed(code));

    page = openEntry();
    enter(page, code);
    EXPECT_EQ(page->feedback(), S::current().smartOtpUnavailablePin());
    EXPECT_TRUE(page->input()->text().isEmpty());
}

TEST_F(SmartOtpEntryTest, FiveWrongCodesLockTheEntryEvenForTheRightCode) {
    auto* page = openEntry();
    for (int i = 0; i < 4; ++i) {
        enter(page, wrongCode());
        EXPECT_EQ(page->feedback(), S::current().smartOtpInvalidPin()) << i;
    }
    enter(page, wrongCode());
    EXPECT_EQ(page->feedback(), S::current().smartOtpTooManyAttempts(60));
    screenshot("smart_otp_verification_locked");
    // While locked, the right code is not even looked at.
    page->input()->setText(currentCode());
    spin();
    EXPECT_EQ(page->feedback(), S::current().smartOtpTooManyAttempts(60));
    EXPECT_FALSE(SmartOtpGuard::isOtpUsed(currentCode()));
    // A page opened again (or after a restart) keeps the lock.
    page = openEntry();
    wait(30'000);
    page->input()->setText(currentCode());
    spin();
    EXPECT_EQ(page->feedback(), S::current().smartOtpTooManyAttempts(30));
    wait(30'000);
    auto result = route->result();
    enter(page, currentCode());
    EXPECT_EQ(QCoro::waitFor(std::move(result)), QVariant(true));
    EXPECT_EQ(attempts.failures, 0);
}

TEST_F(SmartOtpEntryTest, AVerifierWithoutTheKeyDownloadsItOnceAndNeverMakesOne) {
    shop.local.timebaseOtpSecretKey.clear();
    auto* page = openEntry();
    enter(page, QStringLiteral("1234"));
    EXPECT_EQ(page->feedback(), S::current().smartOtpSyncDataFirst());
    EXPECT_EQ(shop.updatesSent, 0);
    shop.serverKey = kSmartOtpPagesRawKey;  // made by the manager's device meanwhile
    auto result = route->result();
    enter(page, currentCode());
    EXPECT_EQ(QCoro::waitFor(std::move(result)), QVariant(true));
}

// A code shown with a 30-second period passes on a device whose settings say 60.
TEST_F(SmartOtpEntryTest, ACodeOfTheOtherPeriodIsAccepted) {
    const QString code30 = currentCode(30);
    if (SmartOtpTotp::match(code30, 60, SmartOtpGuard::buildOtpSecretKey(kSmartOtpPagesRawKey))) {
        GTEST_SKIP() << "the two periods give the same code at this instant";
    }
    EXPECT_EQ(SmartOtpVerificationPage::verifyOtp(code30, SmartOtpGuard::buildOtpSecretKey(kSmartOtpPagesRawKey))
                  .status,
              OtpVerificationStatus::success);
}

}  // namespace
