#include <gtest/gtest.h>

#include <optional>

#include "engine/engine.h"
#include "engine/messenger_pair.h"
#include "engine/method_channel.h"
#include "engine/plugin_registrar.h"
#include "engine_test_util.h"

namespace {

using engine::BinaryMessenger;
using engine::EncodableValue;
using engine::MethodCall;
using engine::MethodChannel;
using engine::MethodEnvelope;
using engine::MethodResult;
using Kind = MethodEnvelope::Kind;

struct ChannelCase {
    const char* name;
    std::function<void(std::unique_ptr<MethodResult>&)> answer;  // null: no handler at all
    Kind kind;
    EncodableValue value;
    std::string code;
    std::optional<std::string> message;
};

// Each case runs in both directions: native to application and application to native.
TEST(MethodChannel, RepliesExactlyOnceInEveryForm) {
    std::unique_ptr<MethodResult> kept;
    const ChannelCase cases[] = {
        {"success", [](auto& r) { r->success(int32_t{42}); }, Kind::success, int32_t{42}, {}, {}},
        {"success without value", [](auto& r) { r->success(); }, Kind::success, {}, {}, {}},
        {"error with message and details",
         [](auto& r) { r->error("E1", "went wrong", EncodableValue("d")); }, Kind::error, "d", "E1",
         "went wrong"},
        {"error without message",
         [](auto& r) { r->error("E2"); },
         Kind::error,
         {},
         "E2",
         std::nullopt},
        {"not implemented", [](auto& r) { r->notImplemented(); }, Kind::notImplemented, {}, {}, {}},
        {"answered twice keeps the first",
         [](auto& r) {
             r->success("first");
             r->error("LATE", "ignored");
             r->success("again");
         },
         Kind::success,
         "first",
         {},
         {}},
        {"result dropped unanswered", [](auto& r) { r.reset(); }, Kind::notImplemented, {}, {}, {}},
        {"answered later", [&kept](auto& r) { kept = std::move(r); }, Kind::success, true, {}, {}},
        {"no handler", nullptr, Kind::notImplemented, {}, {}, {}},
    };
    for (bool toApp : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (toApp ? " (to app)" : " (to native)"));
            engine::MessengerPair pair;
            // The application side keeps messages until a receiver exists; for the no-handler
            // case that side must answer at once.
            pair.app()->setBufferPerChannel(0);
            BinaryMessenger* caller = toApp ? pair.native() : pair.app();
            BinaryMessenger* callee = toApp ? pair.app() : pair.native();
            MethodChannel server(callee, "test/channel");
            std::string seenMethod;
            EncodableValue seenArgs;
            if (c.answer) {
                server.setMethodCallHandler(
                    [&](const MethodCall& call, std::unique_ptr<MethodResult> result) {
                        seenMethod = call.method;
                        seenArgs = call.arguments;
                        c.answer(result);
                    });
            }
            int replies = 0;
            MethodEnvelope got;
            MethodChannel(caller, "test/channel")
                .invokeMethod("doIt", EncodableValue("argument"), [&](const MethodEnvelope& e) {
                    ++replies;
                    got = e;
                });
            EXPECT_EQ(replies, 0);  // never answered inside the call
            ASSERT_TRUE(engineWaitFor([&] { return replies > 0 || kept != nullptr; }));
            if (kept) {
                EXPECT_EQ(replies, 0);
                kept->success(true);
                kept.reset();
            }
            ASSERT_TRUE(engineWaitFor([&] { return replies > 0; }));
            QCoreApplication::processEvents();  // a second reply would arrive by now
            EXPECT_EQ(replies, 1);
            EXPECT_EQ(got.kind, c.kind);
            EXPECT_TRUE(got.value == c.value);
            EXPECT_EQ(got.errorCode, c.code);
            EXPECT_EQ(got.errorMessage, c.message);
            if (c.answer) {
                EXPECT_EQ(seenMethod, "doIt");
                EXPECT_TRUE(seenArgs == EncodableValue("argument"));
            }
        }
    }
}

TEST(MethodChannel, UndecodableCallIsAnsweredWithAnError) {
    engine::MessengerPair pair;
    bool called = false;
    MethodChannel(pair.native(), "c")
        .setMethodCallHandler([&](const MethodCall&, std::unique_ptr<MethodResult> r) {
            called = true;
            r->success();
        });
    QByteArray reply;
    bool replied = false;
    pair.app()->send("c", QByteArray::fromHex("0f"), [&](const QByteArray& r) {
        replied = true;
        reply = r;
    });
    ASSERT_TRUE(engineWaitFor([&] { return replied; }));
    EXPECT_FALSE(called);
    auto envelope = engine::StandardMethodCodec::instance().decodeEnvelope(reply);
    EXPECT_EQ(envelope.kind, Kind::error);
    EXPECT_EQ(envelope.errorCode, "BAD_MESSAGE");
}

TEST(MessengerPair, ApplicationSideKeepsMessagesUntilAReceiverExists) {
    engine::MessengerPair pair;
    pair.app()->setBufferPerChannel(2);
    std::vector<QByteArray> replies;
    for (const char* m : {"1", "2", "3"}) {
        pair.native()->send("late", m, [&](const QByteArray& r) { replies.push_back(r); });
    }
    // The oldest of three is dropped (answered empty); two wait for the receiver.
    ASSERT_TRUE(engineWaitFor([&] { return replies.size() == 1; }));
    EXPECT_TRUE(replies[0].isEmpty());
    std::vector<QByteArray> received;
    pair.app()->setMessageHandler("late", [&](const QByteArray& m, engine::BinaryReply reply) {
        received.push_back(m);
        reply("ok:" + m);
    });
    ASSERT_TRUE(engineWaitFor([&] { return replies.size() == 3; }));
    EXPECT_EQ(received, (std::vector<QByteArray>{"2", "3"}));
    EXPECT_EQ(replies[1], "ok:2");
    EXPECT_EQ(replies[2], "ok:3");
}

TEST(MessengerPair, PendingMessagesDieQuietlyWithThePair) {
    bool replied = false;
    {
        engine::MessengerPair pair;
        pair.app()->setMessageHandler("x",
                                      [](const QByteArray&, engine::BinaryReply r) { r("y"); });
        pair.native()->send("x", "m", [&](const QByteArray&) { replied = true; });
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(replied);
}

struct CountingPlugin : engine::Plugin {
    explicit CountingPlugin(std::vector<std::string>* log, std::string name)
        : log(log), name(std::move(name)) {}
    ~CountingPlugin() override { log->push_back(name); }
    std::vector<std::string>* log;
    std::string name;
};

TEST(PluginRegistrar, RegistrarsByNameOwnTheirPluginsUntilTheEngineGoes) {
    std::vector<std::string> destroyed;
    {
        engine::Engine eng{engine::EngineProject{}};
        engine::PluginRegistrar* a = eng.registrar("APlugin");
        EXPECT_EQ(eng.registrar("APlugin"), a);
        EXPECT_EQ(engine::PluginRegistrar::fromHandle(a->handle()), a);
        EXPECT_EQ(a->name(), "APlugin");
        EXPECT_EQ(a->messenger(), eng.messenger());
        a->addPlugin(std::make_unique<CountingPlugin>(&destroyed, "a"));
        eng.registrar("BPlugin")->addPlugin(std::make_unique<CountingPlugin>(&destroyed, "b"));

        // A plug-in's channel is answered by the application side of the same engine.
        MethodChannel(a->messenger(), "p")
            .setMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> r) {
                r->success(call.method);
            });
        MethodEnvelope got;
        bool done = false;
        MethodChannel(eng.appMessenger(), "p")
            .invokeMethod("ping", {}, [&](const MethodEnvelope& e) {
                got = e;
                done = true;
            });
        ASSERT_TRUE(engineWaitFor([&] { return done; }));
        EXPECT_TRUE(got.value == EncodableValue("ping"));
        EXPECT_TRUE(destroyed.empty());
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"b", "a"}));
}

}  // namespace
