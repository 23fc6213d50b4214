#include "data/app_migration.h"
#include "common/secret_store.h"
#include "data/app_preferences.h"
#include "data/pref_keys.h"
#include "data/preferences_store.h"
#include "data/store/store.h"
#include "store_test_model.h"
#include "task_test_util.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <qcoro/qcorotask.h>

namespace {

// Stands in for the order-code pool: records what it was told.
class RecordingPool : public AppMigration::OrderCodePoolAccess {
public:
    void setCurrentOrderCode(int64_t code) override {
        if (failNext) throw std::runtime_error("pool unavailable");
        lastCode = std::max<int64_t>(code, 0);
        ++writes;
    }
    void returnCode(const QString& code) override { returned.push_back(code); }

    int64_t lastCode = -100;
    QStringList returned;
    int writes = 0;
    bool failNext = false;
};

Json legacyToLocal(const Json& legacy) {
    return Json{{"show_image_full_screen", legacy.value("show_image_full_screen", true)},
                {"display_view", legacy.value("type_view", 0)},
                {"greeting", legacy.value("greeting", std::string("Xin chào"))}};
}

class AppMigrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefsStore_ = std::make_shared<PreferencesStore>(dir_.path() + "/prefs.json");
        prefs_ = std::make_unique<AppPreferences>(
            prefsStore_, std::make_shared<SecretStore>(dir_.path() + "/secret.key"));
        store_ = store::Store::open(dir_.path() + "/app_database", store_test::testModel());
        migration_ = std::make_unique<AppMigration>(*prefs_, *store_, pool_, legacyToLocal);
    }
    void givenLegacyCounter(int64_t counter, std::optional<QStringList> codes) {
        QCoro::waitFor(prefs_->setInt(PrefKeys::kKey_Count_Order_Code_Local, counter));
        if (codes) QCoro::waitFor(prefs_->setStringList(PrefKeys::kFailed_codes_queue_key, *codes));
    }

    QTemporaryDir dir_;
    std::shared_ptr<PreferencesStore> prefsStore_;
    std::unique_ptr<AppPreferences> prefs_;
    std::shared_ptr<store::Store> store_;
    RecordingPool pool_;
    std::unique_ptr<AppMigration> migration_;
};

TEST_F(AppMigrationTest, MovesTheLegacyCounterAndCodesOnce) {
    givenLegacyCounter(57, QStringList{"12", "15"});
    QCoro::waitFor(migration_->runMigrations());
    EXPECT_EQ(pool_.lastCode, 56);
    EXPECT_EQ(pool_.returned, (QStringList{"12", "15"}));
    EXPECT_FALSE(prefsStore_->contains(PrefKeys::kKey_Count_Order_Code_Local));
    EXPECT_FALSE(prefsStore_->contains(PrefKeys::kFailed_codes_queue_key));
    EXPECT_EQ(prefs_->getInt(PrefKeys::kMigration_version), 1);

    QCoro::waitFor(migration_->runMigrations());
    EXPECT_EQ(pool_.writes, 1);
    EXPECT_EQ(prefs_->getInt(PrefKeys::kMigration_version), 1);
}

TEST_F(AppMigrationTest, ACounterOfZeroStartsThePoolAtZero) {
    givenLegacyCounter(0, std::nullopt);
    QCoro::waitFor(migration_->runMigrations());
    EXPECT_EQ(pool_.lastCode, 0);
    EXPECT_TRUE(pool_.returned.isEmpty());
}

TEST_F(AppMigrationTest, ACrashBeforeTheLegacyKeysWereRemovedHandsNoCodeOutTwice) {
    givenLegacyCounter(57, QStringList{"12", "15"});
    QCoro::waitFor(migration_->migration001OrderCodePool());
    // As if the process died after the pool was written but before the keys were removed.
    givenLegacyCounter(57, QStringList{"12", "15"});
    pool_.lastCode = 60;  // codes handed out since
    QCoro::waitFor(migration_->runMigrations());
    EXPECT_EQ(pool_.writes, 1);
    EXPECT_EQ(pool_.lastCode, 60);
    EXPECT_EQ(pool_.returned, (QStringList{"12", "15"}));
    EXPECT_FALSE(prefsStore_->contains(PrefKeys::kKey_Count_Order_Code_Local));
}

TEST_F(AppMigrationTest, AFailingPoolKeepsTheVersionAndTheKeysForTheNextStart) {
    givenLegacyCounter(9, std::nullopt);
    QCoro::waitFor(prefs_->setString(PrefKeys::kKey_Dual_Screen_Setting, R"({"type_view":2})"));
    pool_.failNext = true;
    EXPECT_NE(waitForError(migration_->runMigrations()), nullptr);
    EXPECT_EQ(prefs_->getInt(PrefKeys::kMigration_version), std::nullopt);
    EXPECT_EQ(prefs_->getInt(PrefKeys::kKey_Count_Order_Code_Local), 9);
    // The display step still ran.
    EXPECT_EQ(prefs_->getHashMap(PrefKeys::kDualDisplaySetting)["display_view"], 2);

    pool_.failNext = false;
    QCoro::waitFor(migration_->runMigrations());
    EXPECT_EQ(pool_.lastCode, 8);
    EXPECT_EQ(prefs_->getInt(PrefKeys::kMigration_version), 1);
}

TEST_F(AppMigrationTest, DisplaySettingsMoveToTheLocalForm) {
    struct DisplayCase {
        const char* name;
        QString legacy;
        bool moved;
        Json expected;
    };
    const DisplayCase cases[] = {
        {"legacy JSON", R"({"type_view":3,"greeting":"Chào"})", true,
         Json{{"show_image_full_screen", true}, {"display_view", 3}, {"greeting", "Chào"}}},
        {"not JSON gives the defaults", "<<not json>>", true,
         Json{{"show_image_full_screen", true}, {"display_view", 0}, {"greeting", "Xin chào"}}},
        {"empty text is left", "", false, Json::object()},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        QCoro::waitFor(prefs_->remove(PrefKeys::kDualDisplaySetting));
        QCoro::waitFor(prefs_->setString(PrefKeys::kKey_Dual_Screen_Setting, c.legacy));
        QCoro::waitFor(migration_->migration001DualDisplaySettingLegacyToLocal());
        EXPECT_EQ(prefsStore_->contains(PrefKeys::kKey_Dual_Screen_Setting), !c.moved);
        EXPECT_EQ(prefs_->getHashMap(PrefKeys::kDualDisplaySetting), c.expected);
    }
}

}  // namespace
