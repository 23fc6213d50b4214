#include "data/entities/table/table_lock_state.h"

#include <gtest/gtest.h>

namespace {

TEST(TableLockStateTest, RemainingSecondsRoundUpAndAnExpiredWindowIsInvalid) {
    const std::int64_t now = 1'800'000'000'000;
    struct Case {
        const char* name;
        bool locked;
        std::optional<std::int64_t> expiry;
        bool valid;
        std::optional<std::int64_t> seconds;
    };
    const Case cases[] = {
        {"1 ms left", false, now + 1, true, 1},
        {"1000 ms left", false, now + 1000, true, 1},
        {"1001 ms left", false, now + 1001, true, 2},
        {"just expired", false, now, false, 0},
        {"long expired", false, now - 5000, false, 0},
        {"unlocked without end", false, std::nullopt, true, std::nullopt},
        {"locked with expiry", true, now + 60000, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TableLockState state{1001, c.locked, c.expiry};
        EXPECT_EQ(state.isUnlockedAndValid(now), c.valid);
        EXPECT_EQ(state.remainingSeconds(now), c.seconds);
    }
}

TEST(TableLockStateTest, TheStrictReaderRefusesWrongTypesAndReadsBackItsOwnForm) {
    const TableLockState open{1001, false, std::nullopt};
    EXPECT_EQ(open.toJson().dump(), R"({"tableId":1001,"isLocked":false,"unlockExpiryTimestamp":null})");
    EXPECT_EQ(TableLockState::fromJson(open.toJson()), open);
    for (const char* bad : {R"({"tableId":"1001","isLocked":false})",
                            R"({"tableId":1001,"isLocked":0})", R"({"tableId":1001,"isLocked":1})",
                            R"({"tableId":1001,"isLocked":false,"unlockExpiryTimestamp":"soon"})",
                            R"({"isLocked":false})", "[]"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(TableLockState::fromJson(Json::parse(bad)), TableLockStateFormatError);
    }
}

TEST(TableLockStateTest, OneBadEntryOfTheStoredMapLosesOnlyItself) {
    const Json stored = Json::parse(
        R"({"1001":{"tableId":1001,"isLocked":false,"unlockExpiryTimestamp":1800000060000},
            "x12":{"tableId":12,"isLocked":false,"unlockExpiryTimestamp":null},
            "1002":{"tableId":1002,"isLocked":"no"},
            "1003":{"tableId":1003,"isLocked":false,"unlockExpiryTimestamp":null}})");
    const TableLockStates states = TableLockStates::fromJson(stored);
    EXPECT_EQ(states.skipped, 2);
    ASSERT_EQ(states.states.size(), 2);
    EXPECT_EQ(states.states[0].tableId, 1001);
    EXPECT_EQ(states.states[1].tableId, 1003);
    // Written back, every readable record is kept.
    EXPECT_EQ(TableLockStates::fromJson(states.toJson()).states, states.states);
    EXPECT_TRUE(TableLockStates::fromJson(Json::parse("[1,2]")).states.isEmpty());
}

}  // namespace
