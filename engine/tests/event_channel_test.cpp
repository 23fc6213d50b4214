#include <gtest/gtest.h>

#include "engine/event_channel.h"
#include "engine/messenger_pair.h"
#include "engine_test_util.h"

namespace {

using engine::EncodableValue;

TEST(EventChannel, StreamsEventsErrorsAndEndToTheListener) {
    engine::MessengerPair pair;
    std::unique_ptr<engine::EventSink> sink;
    EncodableValue listenArgs;
    int cancels = 0;
    engine::EventChannel(pair.native(), "events")
        .setStreamHandler({[&](const EncodableValue& args, std::unique_ptr<engine::EventSink> s) {
                               listenArgs = args;
                               sink = std::move(s);
                               return std::unique_ptr<engine::StreamHandlerError>();
                           },
                           [&](const EncodableValue&) {
                               ++cancels;
                               return std::unique_ptr<engine::StreamHandlerError>();
                           }});

    std::vector<std::string> seen;
    engine::EventChannelListener listener(pair.app(), "events");
    listener.listen(
        "from app",
        {[&](const EncodableValue& v) { seen.push_back(std::get<std::string>(v)); },
         [&](const std::string& code, const std::string& message, const EncodableValue&) {
             seen.push_back("error " + code + " " + message);
         },
         [&] { seen.push_back("done"); }});
    ASSERT_TRUE(engineWaitFor([&] { return sink != nullptr; }));
    EXPECT_TRUE(listenArgs == EncodableValue("from app"));
    sink->success("a");
    sink->error("E", "bad");
    sink->success("b");
    sink->endOfStream();
    sink->success("after end");  // dropped
    ASSERT_TRUE(engineWaitFor([&] { return seen.size() >= 4; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "error E bad", "b", "done"}));
    EXPECT_FALSE(listener.listening());
}

TEST(EventChannel, CancelStopsTheSinkAndListeningAgainRestarts) {
    engine::MessengerPair pair;
    std::vector<std::unique_ptr<engine::EventSink>> sinks;
    int cancels = 0;
    engine::EventChannel(pair.native(), "ticks")
        .setStreamHandler({[&](const EncodableValue&, std::unique_ptr<engine::EventSink> s) {
                               sinks.push_back(std::move(s));
                               return std::unique_ptr<engine::StreamHandlerError>();
                           },
                           [&](const EncodableValue&) {
                               ++cancels;
                               return std::unique_ptr<engine::StreamHandlerError>();
                           }});
    int events = 0;
    {
        engine::EventChannelListener listener(pair.app(), "ticks");
        listener.listen({}, {[&](const EncodableValue&) { ++events; }, {}, {}});
        ASSERT_TRUE(engineWaitFor([&] { return sinks.size() == 1; }));
        sinks[0]->success(int32_t{1});
        ASSERT_TRUE(engineWaitFor([&] { return events == 1; }));
    }  // the listener goes: it cancels
    ASSERT_TRUE(engineWaitFor([&] { return cancels == 1; }));
    sinks[0]->success(int32_t{2});  // the cancelled sink sends nothing
    engine::EventChannelListener again(pair.app(), "ticks");
    again.listen({}, {[&](const EncodableValue&) { ++events; }, {}, {}});
    ASSERT_TRUE(engineWaitFor([&] { return sinks.size() == 2; }));
    sinks[1]->success(int32_t{3});
    ASSERT_TRUE(engineWaitFor([&] { return events == 2; }));
}

}  // namespace
