#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>
#include <vector>

#include "common/bloc/debouncer.h"
#include "common/bloc/stream_utils.h"
#include "common/clock.h"

using namespace std::chrono_literals;

namespace {

class StreamUtilsTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto type : enumValues<StreamType>()) StreamUtils::dispose(type);
    }
};

TEST_F(StreamUtilsTest, ListenersGetOnlyWhatIsAddedAfterTheyListen) {
    QObject context;
    StreamUtils::addData(StreamType::syncDataSuccess, true);  // nobody listens: lost
    std::vector<bool> first;
    std::vector<bool> second;
    StreamUtils::listen<bool>(StreamType::syncDataSuccess, &context,
                              [&](bool value) { first.push_back(value); });
    StreamUtils::addData(StreamType::syncDataSuccess, false);
    StreamUtils::listen<bool>(StreamType::syncDataSuccess, &context,
                              [&](bool value) { second.push_back(value); });
    StreamUtils::addData(StreamType::syncDataSuccess, true);
    EXPECT_EQ(first, (std::vector<bool>{false, true}));
    EXPECT_EQ(second, (std::vector<bool>{true}));
}

TEST_F(StreamUtilsTest, TheFirstUseFixesTheElementTypeUntilDisposed) {
    QObject context;
    StreamUtils::addData(StreamType::menuComponentChanged, QStringLiteral("atTable"));
    EXPECT_THROW(StreamUtils::addData(StreamType::menuComponentChanged, 3), StreamTypeError);
    EXPECT_THROW(StreamUtils::listen<bool>(StreamType::menuComponentChanged, &context, [](bool) {}),
                 StreamTypeError);

    QPointer<StreamChannel> channel =
        StreamUtils::getStream<QString>(StreamType::menuComponentChanged);
    StreamUtils::dispose(StreamType::menuComponentChanged);
    EXPECT_TRUE(channel.isNull());  // its listeners are gone with it
    EXPECT_FALSE(StreamUtils::exists(StreamType::menuComponentChanged));
    EXPECT_NO_THROW(StreamUtils::addData(StreamType::menuComponentChanged, 3));
}

TEST_F(StreamUtilsTest, DisposingAnUnusedTypeDoesNothing) {
    StreamUtils::dispose(StreamType::reportFile);
    EXPECT_FALSE(StreamUtils::exists(StreamType::reportFile));
}

TEST_F(StreamUtilsTest, AListenerEndsWithItsContext) {
    int received = 0;
    auto context = std::make_unique<QObject>();
    StreamUtils::listen<int>(StreamType::kelviSettingChanged, context.get(),
                             [&](int) { ++received; });
    StreamUtils::addData(StreamType::kelviSettingChanged, 1);
    context.reset();
    StreamUtils::addData(StreamType::kelviSettingChanged, 2);
    EXPECT_EQ(received, 1);
}

TEST(Debouncer, RunsOnlyTheLastActionAfterAQuietPeriod) {
    ManualClock clock;
    Debouncer debouncer(500ms, clock);
    std::vector<std::pair<int, qint64>> ran;
    for (int call = 1; call <= 3; ++call) {
        debouncer.run([&, call] { ran.push_back({call, clock.monotonicMs()}); });
        clock.advance(100ms);
    }
    clock.advance(399ms);
    EXPECT_TRUE(ran.empty());
    clock.advance(1ms);  // 500 ms after the third call
    EXPECT_EQ(ran, (std::vector<std::pair<int, qint64>>{{3, 700}}));

    debouncer.run([&] { ran.push_back({4, clock.monotonicMs()}); });
    debouncer.cancel();
    clock.advance(1s);
    EXPECT_EQ(ran.size(), 1u);
}

}  // namespace
