#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_entry.h"
#include "engine/engine_project.h"

class QEvent;
class QRect;
class QWidget;

namespace engine {

class BinaryMessenger;
class ChildInstance;
class MessengerPair;
class PluginRegistrar;
class ViewWidget;

// Top-level window events offered to the application before the window handles them.
using TopLevelEventHandler = std::function<bool(QWidget* window, QEvent* event)>;

// One engine instance: the application module with its entry point, the two cross-wired messenger
// sides (native/plug-ins and application), the plug-in registrars and the frame callbacks.
//
// An engine runs in this process, or (the second engine of a process, see EngineProject::Process)
// in a child process of the same program: then the application side lives in the child, the
// native side stays here and the two are bridged over a private local socket; ChildInstance
// controls the child's window.
class Engine {
public:
    explicit Engine(EngineProject project);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Loads the module and runs its entry point, or starts the child process. A missing module,
    // missing entry point or failed start returns false with the reason in errorString(); running
    // twice is a no-op returning the first outcome.
    bool run();
    bool isRunning() const { return running_; }
    QString errorString() const { return error_; }
    const EngineProject& project() const { return project_; }
    bool runsInChildProcess() const { return child_ != nullptr; }
    // Before run(): whether run() would start a child process (see EngineProject::Process).
    bool willRunInChildProcess() const;
    // The child-process instance, or null when the engine runs in this process.
    ChildInstance* childInstance() const { return child_.get(); }

    // --- the native side (runner, plug-ins) ---
    BinaryMessenger* messenger() const;
    // The registrar under `pluginName`, made on first request and owned until the engine goes.
    PluginRegistrar* registrar(const std::string& pluginName);
    // Offers an event of a window that is not the engine's view; true when the engine took it.
    bool handleTopLevelEvent(QWidget* window, QEvent* event);
    // Tells the application that the system fonts changed and redraws.
    void reloadSystemFonts();
    // A one-shot callback run after the next frame the application paints, then cleared.
    void setNextFrameCallback(std::function<void()> callback);
    // Produces a frame now even without input (also while the window is still hidden).
    void forceRedraw();

    // --- the application side ---
    BinaryMessenger* appMessenger() const;
    const std::vector<std::string>& arguments() const { return project_.entryArguments; }
    // The project's initial route, "/" when it gives none.
    QString initialRoute() const;
    QString assetsFolder() const;
    // The application's root; the engine takes ownership and places it in its view (now, or when
    // the view is made). Replacing the root deletes the previous one.
    void setRootWidget(QWidget* root);
    QWidget* rootWidget() const;
    int addTopLevelEventHandler(TopLevelEventHandler handler);
    void removeTopLevelEventHandler(int id);
    int addSystemFontsListener(std::function<void()> listener);
    void removeSystemFontsListener(int id);

    // The C handle given to the application's entry point, and back.
    ZentilEngineRef handle() { return reinterpret_cast<ZentilEngineRef>(this); }
    static Engine* fromHandle(ZentilEngineRef ref) { return reinterpret_cast<Engine*>(ref); }

    // The number of engines running in this process (not counting child processes).
    static int localEnginesRunning();

private:
    friend class ChildInstance;
    friend class ViewController;
    friend class ViewWidget;
    void attachView(ViewWidget* view);
    void detachView();
    void framePainted();
    bool offerTopLevelEvent(QWidget* window, QEvent* event);
    bool runHere();
    bool runInChild();
    bool fail(const QString& reason);

    EngineProject project_;
    std::unique_ptr<MessengerPair> pair_;
    std::unique_ptr<ChildInstance> child_;
    std::vector<std::pair<std::string, std::unique_ptr<PluginRegistrar>>> registrars_;
    std::map<int, TopLevelEventHandler> eventHandlers_;
    std::map<int, std::function<void()>> fontListeners_;
    int nextListenerId_ = 1;
    std::function<void()> nextFrame_;
    QWidget* pendingRoot_ = nullptr;  // owned until a view takes it
    ViewWidget* view_ = nullptr;
    bool running_ = false;
    bool ranOnce_ = false;
    bool countedLocal_ = false;
    QString error_;
};

}  // namespace engine
