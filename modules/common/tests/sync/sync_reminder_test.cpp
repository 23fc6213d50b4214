#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <stdexcept>

#include "../session/session_fakes.h"
#include "common/bloc/stream_utils.h"
#include "common/sync/sync_reminder_manager.h"
#include "common/sync/sync_reminder_ui.h"
#include "common/sync/sync_reminder_utils.h"
#include "sync_wait.h"

namespace {

using session_fakes::CallLog;
using session_fakes::Session;

class FakeSync : public SyncService, public SyncReminderUi {
public:
    explicit FakeSync(CallLog log) : log_(std::move(log)) {}
    bool answerSyncNow = false;

    SyncOperation handleSyncNotification(SyncDataType type) override {
        if (type == SyncDataType::orderType || type == SyncDataType::shopLogo) return {};
        return [log = log_, type]() -> QCoro::Task<void> {
            log->push_back(QStringLiteral("sync ") + enumText(type));
            if (type == SyncDataType::promotion) throw std::runtime_error("sync failed");
            co_return;
        };
    }
    QCoro::Task<bool> showSyncReminderDialog(QObject*) override {
        log_->push_back(
            QStringLiteral("reminder %1").arg(SyncReminderManager::instance().pending().size()));
        co_return answerSyncNow;
    }
    void openSyncDialog(QObject*, QList<SyncOperation> operations,
                        std::function<void()> onSuccess) override {
        log_->push_back(QStringLiteral("sync dialog %1").arg(operations.size()));
        lastSuccess = std::move(onSuccess);
    }
    std::function<void()> lastSuccess;

private:
    CallLog log_;
};

QString reminderPush(std::initializer_list<std::pair<Json, Json>> entries) {
    Json list = Json::array();
    for (const auto& [type, force] : entries) list.push_back({{"type", type}, {"force", force}});
    return QString::fromStdString(Json{{"shop_id", 5}, {"data_push", list}}.dump());
}

class SyncReminderTest : public ::testing::Test {
protected:
    SyncReminderTest() {
        sync = std::make_shared<FakeSync>(session.log);
        ServiceLocator::instance().registerSingleton<SyncService>(sync);
        ServiceLocator::instance().registerSingleton<SyncReminderUi>(sync);
        SyncReminderManager::instance().reload();
    }
    ~SyncReminderTest() override { StreamUtils::dispose(StreamType::syncDataSuccess); }

    QList<SyncDataType> pending() const { return SyncReminderManager::instance().pending(); }
    std::optional<QString> stored() const {
        return session.preferences->getString(QStringLiteral("syncReminder"));
    }

    Session session;
    std::shared_ptr<FakeSync> sync;
};

TEST_F(SyncReminderTest, PendingKindsAreRemindedOnceAndForcedKindsSyncAtOnce) {
    syncWait(SyncReminderUtils::handleNotification(reminderPush({{9, false}, {10, true}})));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(pending(), QList{SyncDataType::product});
    EXPECT_EQ(stored(), QStringLiteral("[9]"));
    EXPECT_EQ(*session.log, (QStringList{"reminder 1", "sync SyncDataType.area"}));

    // While the reminder is up, another kind only extends its list.
    session.log->clear();
    syncWait(SyncReminderUtils::handleNotification(reminderPush({{11, false}, {9, "0"}})));
    EXPECT_EQ(pending(), (QList{SyncDataType::product, SyncDataType::table}));
    EXPECT_EQ(stored(), QStringLiteral("[9,11]"));
    EXPECT_TRUE(session.log->isEmpty());

    // The list comes back after a restart.
    SyncReminderManager::instance().reload();
    EXPECT_EQ(pending(), (QList{SyncDataType::product, SyncDataType::table}));
}

TEST_F(SyncReminderTest, MessagesWithoutPendingKindsOpenNoReminder) {
    const QString messages[] = {
        reminderPush({{999, false}}),            // unknown kind
        reminderPush({{10, true}, {19, true}}),  // forced only; a failing sync is silent
        reminderPush({{9, nullptr}}),            // neither pending nor forced
        QStringLiteral("[1,2]"),                 // not an object
        QStringLiteral("not json"),
    };
    for (const QString& message : messages) {
        EXPECT_NO_THROW(syncWait(SyncReminderUtils::handleNotification(message)));
    }
    EXPECT_NO_THROW(syncWait(SyncReminderUtils::handleNotification(std::nullopt)));
    EXPECT_TRUE(pending().isEmpty());
    EXPECT_FALSE(stored());
    EXPECT_EQ(*session.log, (QStringList{"sync SyncDataType.area", "sync SyncDataType.promotion"}));
}

TEST_F(SyncReminderTest, SyncingNowRunsThePendingOperationsAndClearsOnSuccess) {
    sync->answerSyncNow = true;
    bool announced = false;
    QObject context;
    StreamUtils::listen<bool>(StreamType::syncDataSuccess, &context,
                              [&](bool v) { announced = v; });

    syncWait(SyncReminderUtils::handleNotification(
        reminderPush({{5, false}, {9, false}, {10, false}})));  // orderType has no operation
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(*session.log, (QStringList{"reminder 3", "sync dialog 2"}));
    ASSERT_TRUE(sync->lastSuccess);

    // The dialog reports success, then clears the manager.
    sync->lastSuccess();
    syncWait(SyncReminderManager::instance().clear());
    EXPECT_TRUE(announced);
    EXPECT_TRUE(session.log->contains(QStringLiteral("toast.success Đồng bộ dữ liệu thành công!")));
    EXPECT_TRUE(pending().isEmpty());
    EXPECT_FALSE(stored());
}

TEST_F(SyncReminderTest, NoSyncDialogWhenNoPendingKindHasAnOperation) {
    syncWait(SyncReminderManager::instance().addAll({SyncDataType::orderType}));
    SyncReminderUtils::showSyncDialog(&session.rootPage);
    EXPECT_TRUE(session.log->isEmpty());
    EXPECT_EQ(pending(), QList{SyncDataType::orderType});
}

TEST(SyncDataType, IdsAreDeclarationPositionsFromOne) {
    const auto values = enumValues<SyncDataType>();
    ASSERT_EQ(values.size(), 36u);
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(enumId(values[i]), int(i) + 1);
    EXPECT_EQ(syncDataTypeFromId(9), SyncDataType::product);
    EXPECT_EQ(syncDataTypeFromId(36), SyncDataType::keyZentilShard);
    EXPECT_FALSE(syncDataTypeFromId(0));
    EXPECT_FALSE(syncDataTypeFromId(37));
    EXPECT_EQ(enumTitle(SyncDataType::menu), QStringLiteral("Menu"));
}

}  // namespace
