#include "secondary_display_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "engine/child_instance.h"
#include "engine/engine.h"
#include "engine/method_channel.h"
#include "engine/plugin_registrar.h"

namespace vespane {
namespace {

// The display's engine in a child process; the window lives in the child and is placed from here.
class ChildEngineHost : public SecondaryEngineHost {
public:
    explicit ChildEngineHost(std::unique_ptr<engine::Engine> engine) : engine_(std::move(engine)) {}
    ~ChildEngineHost() override {
        if (auto* child = engine_->childInstance()) {
            child->setWindowClosedCallback({});
            child->setEndedCallback({});
            child->closeWindow();
        }
    }
    engine::BinaryMessenger* messenger() override {
        return engine_->registrar(SecondaryDisplayWindow::kRegistrarName)->messenger();
    }
    void setClosedFromOutside(std::function<void()> callback) override {
        engine::ChildInstance* child = engine_->childInstance();
        if (!child) return;
        child->setWindowClosedCallback(callback);
        child->setEndedCallback(callback);
    }
    engine::Engine* engine() const { return engine_.get(); }

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace

std::optional<engine::EngineProject> secondaryEngineProject(const QString& programFolder,
                                                            double mainDisplayDensity, QString* error) {
    if (programFolder.isEmpty() || !QDir::isAbsolutePath(programFolder)) {
        if (error) *error = QStringLiteral("Can't find the program's folder for the secondary display");
        return std::nullopt;
    }
    engine::EngineProject project = engine::EngineProject::fromDataFolder();
    project.programFolder = programFolder;
    project.entryPoint = "secondaryDisplayMain";
    project.process = engine::EngineProject::Process::child;
    project.initialRoute = QStringLiteral("/dual_display_page?mainDisplayDensity=") +
                           QString::number(mainDisplayDensity > 0 ? mainDisplayDensity : 1.0);
    return project;
}

SecondaryEngineFactory childProcessEngineFactory() {
    return [](const MonitorEntry& monitor, QString* error) -> std::unique_ptr<SecondaryEngineHost> {
        const QScreen* primary = QGuiApplication::primaryScreen();
        std::optional<engine::EngineProject> project = secondaryEngineProject(
            QCoreApplication::applicationDirPath(), primary ? primary->devicePixelRatio() : 1.0, error);
        if (!project) return nullptr;
        auto eng = std::make_unique<engine::Engine>(*project);
        if (!eng->run()) {
            if (error) *error = QStringLiteral("Can't create the engine for the secondary display: ") + eng->errorString();
            return nullptr;
        }
        engine::ChildInstance* child = eng->childInstance();
        if (!child) {
            if (error) *error = QStringLiteral("Can't create the view for the secondary display");
            return nullptr;
        }
        QRect bounds = monitor.bounds;
        bounds.setWidth(std::max(1, bounds.width()));
        bounds.setHeight(std::max(1, bounds.height()));
        child->setWindowTitle(QString::fromLatin1(SecondaryDisplayWindow::kWindowTitle));
        child->setWindowGeometry(bounds);
        child->showWindow(engine::ChildInstance::WindowMode::maximized);
        return std::make_unique<ChildEngineHost>(std::move(eng));
    };
}

SecondaryDisplayWindow::SecondaryDisplayWindow(const engine::MethodChannel* mainChannel,
                                               MonitorSource monitors, SecondaryEngineFactory factory)
    : mainChannel_(mainChannel), monitors_(std::move(monitors)), factory_(std::move(factory)) {}

SecondaryDisplayWindow::~SecondaryDisplayWindow() {
    *alive_ = false;
    close();
}

void SecondaryDisplayWindow::close() {
    if (primaryChannel_) primaryChannel_->setMethodCallHandler({});
    primaryChannel_.reset();
    host_.reset();
}

bool SecondaryDisplayWindow::open(int32_t displayId, const engine::EncodableValue& config, std::string* error) {
    close();
    const std::vector<MonitorEntry> list = sortMonitors(monitors_ ? monitors_() : std::vector<MonitorEntry>{});
    const MonitorEntry* monitor = nullptr;
    for (const MonitorEntry& m : list) {
        if (m.id == displayId) monitor = &m;
    }
    if (!monitor) {
        if (error) *error = "Can't find display with displayId is " + std::to_string(displayId);
        return false;
    }
    QString reason;
    host_ = factory_ ? factory_(*monitor, &reason) : nullptr;
    if (!host_) {
        if (error) *error = reason.toStdString();
        return false;
    }
    engine::BinaryMessenger* messenger = host_->messenger();
    if (!messenger) {
        if (error) *error = "Can't get secondary plugin registrar";
        close();
        return false;
    }
    ++opens_;
    std::weak_ptr<bool> alive = alive_;
    host_->setClosedFromOutside([this, alive] {
        if (auto a = alive.lock(); a && *a) closedFromOutside();
    });
    primaryChannel_ = std::make_unique<engine::MethodChannel>(messenger, "primary_channel");
    const engine::MethodChannel* mainChannel = mainChannel_;
    primaryChannel_->setMethodCallHandler(
        [mainChannel](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
            if ((call.method == "onAddProduct" || call.method == "onSecondaryDisplayReady") && mainChannel) {
                mainChannel->invokeMethod(call.method, call.arguments);
                result->success(engine::EncodableValue(true));
                return;
            }
            result->notImplemented();
        });
    engine::EncodableMap data;
    data.emplace(engine::EncodableValue("DATA"), config);
    primaryChannel_->invokeMethod("onInitDualDisplayPage", engine::EncodableValue(std::move(data)));
    return true;
}

void SecondaryDisplayWindow::closedFromOutside() {
    // The customer closed the window or its engine ended: the object stays, holding nothing, so
    // later updates answer true and reach no one. Torn down on the next turn, outside the
    // callback that told us.
    if (primaryChannel_) primaryChannel_->setMethodCallHandler({});
    primaryChannel_.reset();
    if (host_) {
        SecondaryEngineHost* host = host_.release();
        QTimer::singleShot(0, [host] { delete host; });
    }
}

void SecondaryDisplayWindow::relay(const std::string& method, const engine::EncodableValue* arguments) {
    if (!primaryChannel_) return;
    primaryChannel_->invokeMethod(method, arguments ? *arguments : engine::EncodableValue());
}

}  // namespace vespane
