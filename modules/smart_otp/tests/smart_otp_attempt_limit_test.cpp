#include "smart_otp/smart_otp_attempt_limit.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QDir>
#include <QTemporaryDir>

#include "common/clock.h"
#include "common/secret_store.h"
#include "data/app_preferences.h"
#include "data/data_paths.h"
#include "data/service_module.h"
#include "sync_wait.h"

namespace {

TEST(SmartOtpAttemptLimitTest, LocksAfterFiveWrongCodesForSixtySecondsThenDoubles) {
    const struct {
        std::int64_t failures;
        std::int64_t lock;
    } cases[] = {{0, 0}, {4, 0}, {5, 60}, {6, 120}, {7, 240}, {10, 1920}, {11, 3600}, {1000, 3600}};
    for (const auto& c : cases) {
        EXPECT_EQ(SmartOtpAttemptLimit::lockSecondsAfter(c.failures), c.lock) << c.failures;
    }
}

// The count and the lock live in the preferences file: a program started again (a new
// preferences object over the same file) is still locked, on the Clock's time.
TEST(SmartOtpAttemptLimitTest, TheLockOutlastsARestart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DataPaths paths{dir.path() + "/Documents", dir.path() + "/support"};
    QDir().mkpath(paths.appSupportDir);
    const auto openPreferences = [&] {
        return std::make_shared<AppPreferences>(
            QCoro::waitFor(ServiceModule(paths).getPrefs()),
            std::make_shared<SecretStore>(paths.secretKeyFile()), [] { return false; });
    };
    ManualClock clock(QDateTime::fromSecsSinceEpoch(1'800'000'000));
    {
        SmartOtpAttemptLimit limit(SmartOtpAttemptLimit::preferencesStorage(openPreferences()), &clock);
        for (int i = 0; i < 4; ++i) syncWait(limit.recordFailure());
        EXPECT_EQ(limit.lockedSeconds(), 0);
        syncWait(limit.recordFailure());
        EXPECT_EQ(limit.lockedSeconds(), 60);
    }
    SmartOtpAttemptLimit restarted(SmartOtpAttemptLimit::preferencesStorage(openPreferences()), &clock);
    clock.advance(std::chrono::milliseconds(59'001));
    EXPECT_EQ(restarted.lockedSeconds(), 1);
    clock.advance(std::chrono::milliseconds(999));
    EXPECT_EQ(restarted.lockedSeconds(), 0);
    // The next wrong code locks at once, for twice as long.
    syncWait(restarted.recordFailure());
    EXPECT_EQ(restarted.lockedSeconds(), 120);
    // Setting the wall clock back does not stretch the lock beyond what was earned.
    clock.setNow(clock.now().addDays(-30));
    EXPECT_EQ(restarted.lockedSeconds(), 120);
    clock.setNow(clock.now().addDays(30).addSecs(120));
    syncWait(restarted.recordSuccess());
    syncWait(restarted.recordFailure());
    EXPECT_EQ(restarted.lockedSeconds(), 0);
}

}  // namespace
