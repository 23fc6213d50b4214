#include <gtest/gtest.h>

#include "../services_preferences_fake.h"
#include "common/clock.h"
#include "services/tables/table_lock_service.h"

namespace {

using namespace std::chrono_literals;

class TableLockTest : public ::testing::Test {
protected:
    Json stored() const {
        const auto it = preferences->values.find(QString::fromLatin1(TableLockService::kStatesKey));
        return it == preferences->values.end() ? Json() : Json::parse(it->second.toStdString());
    }

    ManualClock clock_{QDateTime(QDate(2024, 6, 1), QTime(11, 0))};
    ScopedClockOverride override_{clock_};
    std::shared_ptr<ServicesMemoryPreferences> preferences =
        std::make_shared<ServicesMemoryPreferences>();
};

TEST_F(TableLockTest, AnUnlockLastsTwentyMinutesAndTheNextSweepRemovesIt) {
    TableLockService service(preferences);
    int published = 0;
    QObject::connect(&service, &TableLockService::statesChanged, [&] { ++published; });
    const std::int64_t t = clock_.nowMs();
    service.setUnlocked(7);
    EXPECT_EQ(stored(), (Json{{"7", {{"tableId", 7}, {"isLocked", false},
                                     {"unlockExpiryTimestamp", t + 1'200'000}}}}));
    EXPECT_TRUE(service.isUnlocked(7));
    EXPECT_FALSE(service.isUnlocked(8));

    clock_.advance(1199s);  // sweeps on the way find nothing expired and write nothing
    EXPECT_EQ(published, 1);
    EXPECT_EQ(preferences->writes, 1);
    clock_.advance(1s);
    EXPECT_FALSE(service.isUnlocked(7));  // expired, though the record is still there
    clock_.advance(30s);
    EXPECT_EQ(stored(), Json::object());
    EXPECT_EQ(published, 2);
}

TEST_F(TableLockTest, LockingRemovesTheRecordAndABadRecordHidesNoOtherTable) {
    preferences->values[QString::fromLatin1(TableLockService::kStatesKey)] = QString::fromStdString(
        Json{{"3", {{"tableId", 3}, {"isLocked", false}, {"unlockExpiryTimestamp", clock_.nowMs() + 60'000}}},
             {"4", {{"tableId", "four"}}}}
            .dump());
    TableLockService service(preferences);
    EXPECT_TRUE(service.isUnlocked(3));
    service.setLocked(9);  // no record: the map is saved unchanged, minus the unreadable one
    EXPECT_EQ(stored().size(), 1u);
    service.setLocked(3);
    EXPECT_EQ(stored(), Json::object());
    EXPECT_FALSE(service.isUnlocked(3));
}

}  // namespace
