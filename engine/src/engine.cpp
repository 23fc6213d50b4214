#include "engine/engine.h"

#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>
#include <QWidget>
#include <exception>

#include "engine/child_instance.h"
#include "engine/messenger_pair.h"
#include "engine/plugin_registrar.h"
#include "engine/view_controller.h"

namespace engine {
namespace {

int g_localEnginesRunning = 0;

// Messages sent to the application before it installs a receiver are kept this many per channel.
constexpr size_t kEngineAppBufferPerChannel = 64;

bool engineIsValidEntryName(const std::string& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(QString::fromStdString(name)).hasMatch();
}

}  // namespace

Engine::Engine(EngineProject project)
    : project_(std::move(project)), pair_(std::make_unique<MessengerPair>()) {}

Engine::~Engine() {
    // Plug-ins first (newest first), while the messengers they may still touch exist.
    while (!registrars_.empty()) registrars_.pop_back();
    child_.reset();
    if (view_) view_->engine_ = nullptr;
    delete pendingRoot_;
    pair_.reset();
    if (countedLocal_) --g_localEnginesRunning;
}

int Engine::localEnginesRunning() {
    return g_localEnginesRunning;
}

bool Engine::fail(const QString& reason) {
    error_ = reason;
    qWarning("engine: %s", qUtf8Printable(reason));
    return false;
}

bool Engine::run() {
    if (ranOnce_) return running_;
    ranOnce_ = true;
    running_ = willRunInChildProcess() ? runInChild() : runHere();
    return running_;
}

bool Engine::willRunInChildProcess() const {
    return project_.process == EngineProject::Process::child ||
           (project_.process == EngineProject::Process::automatic && g_localEnginesRunning > 0);
}

bool Engine::runHere() {
    const std::string entry = project_.effectiveEntryPoint();
    if (!engineIsValidEntryName(entry)) {
        return fail(
            QStringLiteral("invalid entry point name \"%1\"").arg(QString::fromStdString(entry)));
    }
    const QString modulePath = project_.resolve(project_.appModulePath);
    if (!QFileInfo(modulePath).isFile()) {
        return fail(QStringLiteral("application module not found: %1").arg(modulePath));
    }
    // The module stays loaded for the life of the process: its code may still be referenced by
    // objects (meta-objects, statics) that outlive this engine.
    QLibrary library(modulePath);
    if (!library.load()) {
        return fail(QStringLiteral("application module %1 cannot be loaded: %2")
                        .arg(modulePath, library.errorString()));
    }
    const QByteArray symbol = QByteArray(ZENTIL_ENTRY_PREFIX) + QByteArray::fromStdString(entry);
    auto fn = reinterpret_cast<ZentilEntryFunction>(library.resolve(symbol.constData()));
    if (!fn) {
        return fail(QStringLiteral("application module %1 has no entry point \"%2\"")
                        .arg(modulePath, QString::fromStdString(entry)));
    }
    pair_->app()->setBufferPerChannel(kEngineAppBufferPerChannel);
    ++g_localEnginesRunning;
    countedLocal_ = true;
    QString problem;
    try {
        if (int code = fn(handle()); code != 0) {
            problem = QStringLiteral("entry point \"%1\" failed with code %2")
                          .arg(QString::fromStdString(entry))
                          .arg(code);
        }
    } catch (const std::exception& e) {
        problem = QStringLiteral("entry point \"%1\" threw: %2")
                      .arg(QString::fromStdString(entry), QString::fromUtf8(e.what()));
    } catch (...) {
        problem = QStringLiteral("entry point \"%1\" threw").arg(QString::fromStdString(entry));
    }
    if (!problem.isEmpty()) {
        --g_localEnginesRunning;
        countedLocal_ = false;
        return fail(problem);
    }
    return true;
}

bool Engine::runInChild() {
    child_.reset(new ChildInstance);
    QString error;
    if (!child_->start(project_, pair_->app(), &error)) {
        child_.reset();
        return fail(error);
    }
    return true;
}

BinaryMessenger* Engine::messenger() const {
    return pair_->native();
}
BinaryMessenger* Engine::appMessenger() const {
    return pair_->app();
}

PluginRegistrar* Engine::registrar(const std::string& pluginName) {
    for (auto& [name, registrar] : registrars_) {
        if (name == pluginName) return registrar.get();
    }
    registrars_.emplace_back(pluginName, std::make_unique<PluginRegistrar>(this, pluginName));
    return registrars_.back().second.get();
}

QString Engine::initialRoute() const {
    return project_.initialRoute.isEmpty() ? QStringLiteral("/") : project_.initialRoute;
}

QString Engine::assetsFolder() const {
    return project_.resolve(project_.assetsPath);
}

bool Engine::offerTopLevelEvent(QWidget* window, QEvent* event) {
    // A copy: a handler may add or remove handlers while it runs.
    auto handlers = eventHandlers_;
    for (auto& [id, handler] : handlers) {
        try {
            if (handler(window, event)) return true;
        } catch (const std::exception& e) {
            qWarning("Uncaught exception in a window event handler: %s", e.what());
        } catch (...) {
            qWarning("Uncaught exception in a window event handler");
        }
    }
    return false;
}

bool Engine::handleTopLevelEvent(QWidget* window, QEvent* event) {
    return offerTopLevelEvent(window, event);
}

int Engine::addTopLevelEventHandler(TopLevelEventHandler handler) {
    int id = nextListenerId_++;
    eventHandlers_[id] = std::move(handler);
    return id;
}

void Engine::removeTopLevelEventHandler(int id) {
    eventHandlers_.erase(id);
}

int Engine::addSystemFontsListener(std::function<void()> listener) {
    int id = nextListenerId_++;
    fontListeners_[id] = std::move(listener);
    return id;
}

void Engine::removeSystemFontsListener(int id) {
    fontListeners_.erase(id);
}

void Engine::reloadSystemFonts() {
    auto listeners = fontListeners_;
    for (auto& [id, listener] : listeners) {
        try {
            listener();
        } catch (const std::exception& e) {
            qWarning("Uncaught exception in a font listener: %s", e.what());
        } catch (...) {
            qWarning("Uncaught exception in a font listener");
        }
    }
    forceRedraw();
}

void Engine::setNextFrameCallback(std::function<void()> callback) {
    nextFrame_ = std::move(callback);
}

void Engine::forceRedraw() {
    if (view_) view_->requestFrame();
}

void Engine::framePainted() {
    if (!nextFrame_) return;
    auto callback = std::move(nextFrame_);
    nextFrame_ = nullptr;
    callback();
}

void Engine::setRootWidget(QWidget* root) {
    if (view_) {
        view_->setRoot(root);
        return;
    }
    if (pendingRoot_ != root) delete pendingRoot_;
    pendingRoot_ = root;
}

QWidget* Engine::rootWidget() const {
    return view_ ? view_->root() : pendingRoot_;
}

void Engine::attachView(ViewWidget* view) {
    view_ = view;
    if (pendingRoot_) {
        QWidget* root = pendingRoot_;
        pendingRoot_ = nullptr;
        view_->setRoot(root);
    }
}

void Engine::detachView() {
    view_ = nullptr;
}

}  // namespace engine
