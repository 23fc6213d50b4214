#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLocalServer;
class QObject;
class QProcess;
class QTimer;

namespace engine {

class MessengerEndpoint;
class InstanceBridge;
struct EngineProject;

// The parent's handle on an engine instance running in a child process of the same program.
// The child is started with private arguments, connects back over a local socket that only this
// user can open, proves itself with a per-launch token (given on its standard input, never on the
// command line) and then carries the engine's channels. Messages wait until the child is ready.
// The child ends when this object goes (or when the parent process dies). The callbacks are
// delivered from the event loop, never from inside a socket's or the process's signal, so they may
// destroy this object (or the engine that owns it).
class ChildInstance {
public:
    enum class WindowMode { normal, maximized, fullScreen };

    ~ChildInstance();

    bool isConnected() const;
    qint64 processId() const;
    // Why the child ended or could not start; empty while all is well.
    QString errorString() const { return error_; }

    // The child's top-level window (frameless, not on top). Requests made before the child is
    // ready are kept and sent when it is.
    void setWindowGeometry(const QRect& rect);
    void showWindow(WindowMode mode);
    void setWindowTitle(const QString& title);
    void closeWindow();
    // Called when the child's window was closed from inside the child (by the user).
    void setWindowClosedCallback(std::function<void()> callback);
    // Called once when the child process ended or its connection broke.
    void setEndedCallback(std::function<void()> callback);

    // Used by the runner: true when this process was started as a child instance.
    static bool isChildLaunch(const QStringList& arguments);
    // Runs this process as the child instance (the QApplication must exist) and returns its exit
    // code. What the child runs (module, entry point, arguments) comes from the parent over the
    // authenticated connection, not from the command line. It exits 0 when its parent goes away.
    static int runChild(const QStringList& arguments);

private:
    friend class Engine;
    ChildInstance();
    // Starts the child for `project`, bridging `appSide` (the parent's stand-in of the
    // application side) to it.
    bool start(const EngineProject& project, MessengerEndpoint* appSide, QString* error);
    void sendWindowRequest(const std::string& what, const QRect& rect, int mode,
                           const QString& title = {});
    void acceptConnection();
    void endHandshake();
    void reportEnded(const QString& why);
    void deliverQueued(std::function<void()>* callback);

    std::unique_ptr<QLocalServer> server_;
    std::unique_ptr<QProcess> process_;
    std::unique_ptr<InstanceBridge> bridge_;
    std::unique_ptr<QTimer> handshakeTimer_;
    // Queued callbacks are posted to this object; it goes first, taking them with it.
    std::unique_ptr<QObject> callbackContext_;
    QByteArray token_;
    QByteArray welcome_;
    QString error_;
    std::function<void()> windowClosed_;
    std::function<void()> ended_;
    bool endedReported_ = false;
};

}  // namespace engine
