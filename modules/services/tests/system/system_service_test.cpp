#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "services/system/system_service.h"
#include "sync_wait.h"

namespace {

class SystemServiceTest : public ::testing::Test {
protected:
    SystemServiceTest() {
        S::load(AppLocale{"vi", std::nullopt});
        // A feed that applies to this device: all shops, this application.
        feed_ = EmergencyDto::defaultValue();
        feed_.notiApp = {EmergencyDto::kThisApp};
        feed_.lastUpdate = QDateTime(QDate(2024, 5, 1), QTime(8, 0));
        service_ = std::make_unique<SystemService>(makeEnv());
    }

    SystemService::Environment makeEnv() {
        SystemService::Environment env;
        env.getSystemInfo = [this]() -> QCoro::Task<SystemInfoDto> {
            ++polls_;
            if (failPoll_) throw std::runtime_error("feed down");
            SystemInfoDto info;
            info.emergency = feed_;
            co_return info;
        };
        env.shopId = [] { return std::optional<std::int64_t>(1234); };
        env.totalSyncErrorCount = [this] { return errors_; };
        env.setTotalSyncErrorCount = [this](std::int64_t value) { errors_ = value; };
        env.resetCooldown = [this] { ++cooldownResets_; };
        env.readShowing = [this] { return showingStored_; };
        env.writeShowing = [this](bool value) { showingStored_ = value; };
        env.readLastTimeOpenMsg = [this] { return lastOpen_; };
        env.writeLastTimeOpenMsg = [this](QString value) { lastOpen_ = value; };
        env.requireLogoutFlag = [this]() -> QCoro::Task<bool> { co_return requireLogout_; };
        env.showSessionEnded = [this](QString text) -> QCoro::Task<bool> {
            dialogs_ << text;
            co_return true;
        };
        env.deviceCode = [] { return QStringLiteral("POS-7"); };
        env.syncClock = [this] { ++clockSyncs_; };
        env.syncStock = [this] { ++stockSyncs_; };
        return env;
    }

    void start() { syncWait(service_->initSystemService()); }
    void poll() { clock_.advance(std::chrono::seconds(feed_.updatedJson)); }

    ManualClock clock_{QDateTime(QDate(2024, 5, 1), QTime(9, 0))};
    ScopedClockOverride override_{clock_};
    EmergencyDto feed_;
    bool failPoll_ = false;
    int polls_ = 0;
    std::int64_t errors_ = 0;
    int cooldownResets_ = 0;
    std::optional<bool> showingStored_;
    std::optional<QString> lastOpen_;
    bool requireLogout_ = false;
    QStringList dialogs_;
    int clockSyncs_ = 0;
    int stockSyncs_ = 0;
    std::unique_ptr<SystemService> service_;
};

TEST_F(SystemServiceTest, SyncFlagZeroStopsTheUploadAndRecoveryWaitsForTheShopsBatch) {
    feed_.syncFlg = 0;
    feed_.maxErrCnt = 5;
    start();
    EXPECT_EQ(errors_, 5);  // the upload driver stops at its maximum
    EXPECT_FALSE(service_->isRecoveryTimerActive());
    EXPECT_EQ(clockSyncs_, 1);

    // The server lets uploads run again: shop 1234 is in batch 4 of 10, so 60 + 4 x 60 s.
    feed_.syncFlg = 1;
    feed_.validSynCheck = 60 + EmergencyDto::calculateNumberBatch(10, 1234) * 60;
    poll();
    ASSERT_TRUE(service_->isRecoveryTimerActive());
    clock_.advance(std::chrono::seconds(299));
    EXPECT_EQ(cooldownResets_, 0);
    EXPECT_EQ(errors_, 5);
    clock_.advance(std::chrono::seconds(1));
    EXPECT_EQ(cooldownResets_, 1);
    EXPECT_EQ(errors_, 4);  // one error left before it stops again
    EXPECT_FALSE(service_->isRecoveryTimerActive());

    // A failed poll leaves the record in force and the polling on.
    failPoll_ = true;
    const int before = polls_;
    poll();
    poll();
    EXPECT_EQ(polls_, before + 2);
    EXPECT_EQ(service_->emergency().syncFlg, 1);
}

TEST_F(SystemServiceTest, AFeedForAnotherPlatformApplicationOrShopChangesNothing) {
    struct Case {
        const char* name;
        void (*change)(EmergencyDto&);
    };
    const Case cases[] = {
        {"another operating system", [](EmergencyDto& e) { e.operatingSystem = 1; }},
        {"another application", [](EmergencyDto& e) { e.notiApp = {1, 3}; }},
        {"other shops", [](EmergencyDto& e) {
             e.typeShop = 2;
             e.shopIds = QStringLiteral("12,123");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors_ = 0;
        feed_ = EmergencyDto::defaultValue();
        feed_.notiApp = {EmergencyDto::kThisApp};
        feed_.syncFlg = 0;
        feed_.pushType = 1;
        feed_.message = QStringLiteral("maintenance");
        c.change(feed_);
        service_ = std::make_unique<SystemService>(makeEnv());
        start();
        EXPECT_EQ(errors_, 0);
        EXPECT_FALSE(service_->isShowing());
    }
}

TEST_F(SystemServiceTest, AMessageShowsOncePerNewLastUpdate) {
    feed_.pushType = 1;
    feed_.message = QStringLiteral("Bảo trì lúc 22:00");
    start();
    EXPECT_TRUE(service_->isShowing());
    EXPECT_EQ(lastOpen_, QStringLiteral("2024-05-01 08:00:00"));
    service_->hideMessage();
    EXPECT_EQ(showingStored_, false);
    poll();
    EXPECT_FALSE(service_->isShowing());
    feed_.lastUpdate = feed_.lastUpdate.addSecs(1);
    poll();
    EXPECT_TRUE(service_->isShowing());
    EXPECT_EQ(lastOpen_, QStringLiteral("2024-05-01 08:00:01"));
    // The server withdraws it.
    feed_.pushType = 0;
    poll();
    EXPECT_FALSE(service_->isShowing());
}

TEST_F(SystemServiceTest, ResumingAfterASignInElsewhereShowsTheNoticeOnce) {
    start();
    service_->didChangeAppLifecycleState(SystemService::Lifecycle::resumed);
    EXPECT_TRUE(dialogs_.isEmpty());
    EXPECT_EQ(stockSyncs_, 1);
    EXPECT_EQ(clockSyncs_, 2);
    requireLogout_ = true;
    service_->didChangeAppLifecycleState(SystemService::Lifecycle::resumed);
    EXPECT_EQ(dialogs_, QStringList{QStringLiteral("Mã thiết bị POS-7 đã được đăng nhập trên thiết bị khác")});

    service_->didChangeAppLifecycleState(SystemService::Lifecycle::detached);
    EXPECT_FALSE(service_->isPollTimerActive());
    service_->stop();
    EXPECT_FALSE(service_->isInitialized());
    const int before = polls_;
    poll();
    EXPECT_EQ(polls_, before);
}

}  // namespace
