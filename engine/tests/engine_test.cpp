#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QWidget>

#include "engine/child_instance.h"
#include "engine/engine.h"
#include "engine/method_channel.h"
#include "engine/plugin_registrar.h"
#include "engine/view_controller.h"
#include "engine_test_util.h"

namespace {

using engine::EncodableMap;
using engine::EncodableValue;
using engine::Engine;
using engine::EngineProject;
using engine::MethodEnvelope;

EngineProject fixtureProject(const char* entry = "") {
    EngineProject p;
    p.appModulePath = QStringLiteral(ZENTIL_ENGINE_FIXTURE_APP);
    p.entryPoint = entry;
    p.process = EngineProject::Process::current;
    return p;
}

// Calls a method on the fixture's "test/echo" channel and waits for the answer.
MethodEnvelope callFixture(engine::BinaryMessenger* messenger, const std::string& method,
                           const EncodableValue& args = {}, int timeoutMs = 5000) {
    MethodEnvelope got;
    bool done = false;
    engine::MethodChannel(messenger, "test/echo")
        .invokeMethod(method, args, [&](const MethodEnvelope& e) {
            got = e;
            done = true;
        });
    EXPECT_TRUE(engineWaitFor([&] { return done; }, timeoutMs)) << method;
    return got;
}

int32_t stateField(const MethodEnvelope& e, const char* key) {
    const auto& map = std::get<EncodableMap>(e.value);
    return std::get<int32_t>(map.at(EncodableValue(key)));
}

TEST(Engine, StartFailuresAreReportedNotCrashed) {
    struct Case {
        const char* name;
        EngineProject project;
        const char* message;
    };
    EngineProject missingModule = fixtureProject();
    missingModule.appModulePath = QStringLiteral("no/such/app.so");
    EngineProject notAModule = fixtureProject();
    notAModule.appModulePath = QStringLiteral(ZENTIL_ENGINE_FIXTURE_CHILD);
    const Case cases[] = {
        {"missing module", missingModule, "application module not found"},
        {"not a module", notAModule, "cannot be loaded"},
        {"missing entry point", fixtureProject("secondaryDisplayMain"),
         "has no entry point \"secondaryDisplayMain\""},
        {"entry point name with a path", fixtureProject("../main"), "invalid entry point name"},
        {"entry point fails", fixtureProject("failing"), "failed with code 3"},
        {"entry point throws", fixtureProject("throwing"), "fixture refuses to start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine eng(c.project);
        EXPECT_FALSE(eng.run());
        EXPECT_FALSE(eng.isRunning());
        EXPECT_TRUE(eng.errorString().contains(QString::fromUtf8(c.message)))
            << eng.errorString().toStdString();
        EXPECT_EQ(Engine::localEnginesRunning(), 0);
    }
    // A view controller over a failing engine has neither engine nor view, and says why.
    engine::ViewController controller(100, 100, missingModule);
    EXPECT_EQ(controller.engine(), nullptr);
    EXPECT_EQ(controller.view(), nullptr);
    EXPECT_TRUE(controller.errorString().contains("not found"));
}

TEST(EngineProject, ResolvesAgainstTheProgramFolder) {
    EngineProject p = EngineProject::fromDataFolder();
    p.programFolder = QStringLiteral("/opt/zentil");
    EXPECT_EQ(p.resolve(p.appModulePath), QStringLiteral("/opt/zentil/data/app.so"));
    EXPECT_EQ(p.resolve(p.icuDataPath), QStringLiteral("/opt/zentil/data/icudtl.dat"));
    EXPECT_EQ(p.resolve(QStringLiteral("/abs/x.so")), QStringLiteral("/abs/x.so"));
    EXPECT_EQ(p.effectiveEntryPoint(), "main");
    EngineProject here;
    EXPECT_EQ(here.resolve(here.appModulePath),
              QCoreApplication::applicationDirPath() + QStringLiteral("/data/app.so"));
}

TEST(ViewController, RunsTheModuleAndFiresTheNextFrameCallbackOnceAfterTheFirstPaint) {
    EngineProject project = fixtureProject();
    project.entryArguments = {"--flag", "Cà phê"};
    engine::ViewController controller(320, 200, project);
    ASSERT_NE(controller.engine(), nullptr) << controller.errorString().toStdString();
    ASSERT_NE(controller.view(), nullptr);
    Engine* eng = controller.engine();
    EXPECT_EQ(Engine::localEnginesRunning(), 1);

    // The window stays hidden; the frame is still produced and the callback fires once.
    int frames = 0;
    eng->setNextFrameCallback([&] { ++frames; });
    controller.forceRedraw();
    ASSERT_TRUE(engineWaitFor([&] { return frames == 1; }));
    EXPECT_FALSE(controller.view()->isVisible());
    EXPECT_EQ(controller.view()->lastOffscreenFrame().pixelColor(10, 10), QColor(0x20, 0x60, 0xa0));
    controller.forceRedraw();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(frames, 1);

    // The root fills the view, also after a resize.
    QWidget* root = eng->rootWidget();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parentWidget(), controller.view());
    EXPECT_EQ(root->size(), QSize(320, 200));
    controller.view()->resize(500, 300);
    eng->setNextFrameCallback([&] { ++frames; });
    controller.forceRedraw();
    ASSERT_TRUE(engineWaitFor([&] { return frames == 2; }));
    EXPECT_EQ(root->size(), QSize(500, 300));

    // Window events reach the application first; fonts reload reaches its listener.
    QWidget window;
    QEvent user(QEvent::User);
    QEvent other(QEvent::WindowActivate);
    EXPECT_TRUE(controller.handleTopLevelEvent(&window, &user));
    EXPECT_FALSE(controller.handleTopLevelEvent(&window, &other));
    eng->reloadSystemFonts();

    MethodEnvelope state = callFixture(eng->messenger(), "state");
    ASSERT_EQ(state.kind, MethodEnvelope::Kind::success);
    EXPECT_GE(stateField(state, "paints"), 1);
    EXPECT_EQ(stateField(state, "fontReloads"), 1);
    EXPECT_EQ(stateField(state, "userEvents"), 1);
    const auto& args = std::get<engine::EncodableList>(
        std::get<EncodableMap>(state.value).at(EncodableValue("arguments")));
    EXPECT_TRUE(args == (engine::EncodableList{"--flag", "Cà phê"}));
    // No initial route given: the application opens "/".
    EXPECT_TRUE(std::get<EncodableMap>(state.value).at(EncodableValue("initialRoute")) ==
                EncodableValue("/"));
}

TEST(ChildInstance, CarriesCallsAndRepliesBothWaysAndEndsWithItsOwner) {
    EngineProject project = fixtureProject("childMain");
    project.process = EngineProject::Process::child;
    project.childProgram = QStringLiteral(ZENTIL_ENGINE_FIXTURE_CHILD);
    // The customer display learns the main display's density from its initial route.
    project.initialRoute = QStringLiteral("/dual_display_page?mainDisplayDensity=1.5");
    auto eng = std::make_unique<Engine>(project);
    // The parent's own handler, which the child's application calls.
    engine::MethodChannel(eng->registrar("Bridge")->messenger(), "test/parent")
        .setMethodCallHandler(
            [](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> r) {
                r->success("pong:" + std::get<std::string>(call.arguments));
            });
    ASSERT_TRUE(eng->run()) << eng->errorString().toStdString();
    ASSERT_TRUE(eng->runsInChildProcess());
    engine::ChildInstance* child = eng->childInstance();
    bool ended = false;
    child->setEndedCallback([&] { ended = true; });
    // Sent before the child has even connected: kept until it is ready.
    child->setWindowGeometry(QRect(0, 0, 200, 100));
    child->showWindow(engine::ChildInstance::WindowMode::fullScreen);
    const EncodableValue payload = EncodableMap{{"ký tự", engine::EncodableList{int64_t{1} << 40}}};
    MethodEnvelope echo = callFixture(eng->messenger(), "echo", payload, 20000);
    ASSERT_EQ(echo.kind, MethodEnvelope::Kind::success);
    EXPECT_TRUE(echo.value == payload);
    EXPECT_TRUE(child->isConnected());
    MethodEnvelope state = callFixture(eng->messenger(), "state");
    ASSERT_EQ(state.kind, MethodEnvelope::Kind::success);
    EXPECT_TRUE(std::get<EncodableMap>(state.value).at(EncodableValue("initialRoute")) ==
                EncodableValue("/dual_display_page?mainDisplayDensity=1.5"));

    // Child to parent and back, inside a parent-to-child call.
    MethodEnvelope viaParent = callFixture(eng->messenger(), "callParent", "hi");
    ASSERT_EQ(viaParent.kind, MethodEnvelope::Kind::success);
    EXPECT_TRUE(viaParent.value == EncodableValue("pong:hi"));

    // An unknown channel in the child answers not implemented across the bridge.
    bool answered = false;
    engine::MethodChannel(eng->messenger(), "test/nobody")
        .invokeMethod("x", {}, [&](const MethodEnvelope& e) {
            answered = e.kind == MethodEnvelope::Kind::notImplemented;
        });
    // (The child's application side keeps messages for a receiver that may still come, so this
    // is answered only when the child goes.)
    const qint64 pid = child->processId();
    EXPECT_GT(pid, 0);
    child->closeWindow();
    ASSERT_TRUE(engineWaitFor([&] { return ended; }, 10000));
    ASSERT_TRUE(engineWaitFor([&] { return answered; }, 5000));
    eng.reset();
}

TEST(ChildInstance, ChildExitsWhenItsOwnerGoes) {
    EngineProject project = fixtureProject("childMain");
    project.process = EngineProject::Process::child;
    project.childProgram = QStringLiteral(ZENTIL_ENGINE_FIXTURE_CHILD);
    auto eng = std::make_unique<Engine>(project);
    ASSERT_TRUE(eng->run());
    ASSERT_EQ(callFixture(eng->messenger(), "echo", int32_t{1}, 20000).kind,
              MethodEnvelope::Kind::success);
    // The owner waits up to 3 s for the child to end by itself and says so when it has to stop
    // it instead: a check on what happened rather than on how long it took.
    static QStringList warnings;
    warnings.clear();
    QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    eng.reset();
    qInstallMessageHandler(previous);
    EXPECT_FALSE(warnings.join('\n').contains("did not end by itself"))
        << warnings.join('\n').toStdString();
}

TEST(ChildInstance, AChildThatCannotStartIsReported) {
    EngineProject project = fixtureProject("noSuchEntry");
    project.process = EngineProject::Process::child;
    project.childProgram = QStringLiteral(ZENTIL_ENGINE_FIXTURE_CHILD);
    Engine eng(project);
    ASSERT_TRUE(eng.run());
    bool ended = false;
    eng.childInstance()->setEndedCallback([&] { ended = true; });
    ASSERT_TRUE(engineWaitFor([&] { return ended; }, 20000));
    EXPECT_TRUE(eng.childInstance()->errorString().contains("noSuchEntry"))
        << eng.childInstance()->errorString().toStdString();

    EngineProject badProgram = project;
    badProgram.childProgram = QStringLiteral("/no/such/program");
    Engine none(badProgram);
    EXPECT_FALSE(none.run());
    EXPECT_TRUE(none.errorString().contains("cannot start"));
}

}  // namespace
