#include "engine/child_instance.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QtEndian>

#include "engine/engine.h"
#include "engine/engine_project.h"
#include "engine/messenger_pair.h"
#include "engine/method_codec.h"
#include "engine/view_controller.h"
#include "instance_bridge.h"
#include "process/process_lifetime.h"

namespace engine {
namespace {

const QString kChildFlag = QStringLiteral("--zentil-child-instance");
const QString kChildSocketPrefix = QStringLiteral("zentil-instance-");
constexpr int kChildHandshakeMs = 15000;
constexpr qint64 kChildHandshakeFrameBytes = 4096;

QByteArray childRandomHex(int bytes) {
    QByteArray raw(bytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
    return raw.toHex();
}

bool childSameSecret(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Takes one whole frame off the front of `buffer`; nullopt while incomplete. Throws CodecError on
// a frame that is too large or not a tagged list.
std::optional<EncodableList> childTakeFrame(QByteArray& buffer, qint64 maxBytes) {
    if (buffer.size() < 4) return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(buffer.constData());
    if (length > maxBytes) throw CodecError{"handshake frame too large"};
    if (buffer.size() < 4 + static_cast<qsizetype>(length)) return std::nullopt;
    EncodableValue v = StandardMessageCodec::instance().decode(buffer.mid(4, length));
    buffer.remove(0, 4 + static_cast<qsizetype>(length));
    auto* list = std::get_if<EncodableList>(&v);
    if (!list || list->empty() || !std::holds_alternative<std::string>((*list)[0])) {
        throw CodecError{"handshake frame is not a tagged list"};
    }
    return *list;
}

QString childTextAt(const EncodableMap& map, const char* key) {
    auto it = map.find(EncodableValue(key));
    if (it == map.end()) return {};
    auto* s = std::get_if<std::string>(&it->second);
    return s ? QString::fromStdString(*s) : QString();
}

// A parent killed before its child connected leaves its socket file behind: nothing ran its
// clean-up. Each start removes such files: named by this code, their owner process gone, and
// older than any handshake may take (so that a parent whose process ids we cannot see, in another
// namespace sharing the folder, keeps a socket it may still be using).
void childRemoveStaleSockets() {
    static const QRegularExpression name(QStringLiteral("^") + kChildSocketPrefix +
                                         QStringLiteral("(\\d+)-[0-9a-f]{32}$"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList files = QDir(QDir::tempPath())
                                    .entryInfoList({kChildSocketPrefix + QStringLiteral("*")},
                                                   QDir::System | QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        const QRegularExpressionMatch match = name.match(file.fileName());
        if (!match.hasMatch()) continue;
        if (platform::processIsRunning(match.captured(1).toLongLong())) continue;
        if (file.lastModified().toUTC().msecsTo(now) < kChildHandshakeMs) continue;
        QFile::remove(file.filePath());
    }
}

// The child's top-level window: frameless, not on top, the engine's view filling it.
class ChildHostWindow : public QWidget {
public:
    ChildHostWindow() {
        setWindowFlag(Qt::FramelessWindowHint);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    void place(ViewController* controller) {
        controller_ = controller;
        if (controller->view()) layout()->addWidget(controller->view());
    }
    void release() {
        if (controller_ && controller_->view()) {
            layout()->removeWidget(controller_->view());
            controller_->view()->setParent(nullptr);
        }
        controller_ = nullptr;
    }
    std::function<void()> onUserClose;
    bool closingOnRequest = false;

protected:
    bool event(QEvent* e) override {
        if (controller_ && controller_->handleTopLevelEvent(this, e)) return true;
        return QWidget::event(e);
    }
    void closeEvent(QCloseEvent* e) override {
        QWidget::closeEvent(e);
        if (!closingOnRequest && onUserClose) onUserClose();
    }

private:
    ViewController* controller_ = nullptr;
};

}  // namespace

ChildInstance::ChildInstance() : callbackContext_(std::make_unique<QObject>()) {}

ChildInstance::~ChildInstance() {
    callbackContext_.reset();
    ended_ = nullptr;
    windowClosed_ = nullptr;
    bridge_.reset();  // the child sees its connection close and exits
    server_.reset();
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->disconnect();
        if (!process_->waitForFinished(3000)) {
            qWarning("engine: the child instance did not end by itself; stopping it");
            process_->kill();
            process_->waitForFinished(1000);
        }
    }
}

bool ChildInstance::start(const EngineProject& project, MessengerEndpoint* appSide,
                          QString* error) {
    bridge_ = std::make_unique<InstanceBridge>(appSide);
    bridge_->onControl = [this](const EncodableList& frame) {
        const std::string& kind = *bridgeText(frame, 0);
        if (kind == "windowClosed") {
            deliverQueued(&windowClosed_);
        } else if (kind == "failed") {
            const std::string* why = bridgeText(frame, 1);
            reportEnded(why ? QString::fromStdString(*why) : QStringLiteral("child failed"));
        }
    };
    bridge_->onDisconnected = [this] { reportEnded(QStringLiteral("connection to child closed")); };

    // What the child runs travels over the authenticated connection, never on its command line.
    EncodableList arguments;
    for (const auto& a : project.entryArguments) arguments.emplace_back(a);
    EncodableMap description{
        {"entryPoint", project.effectiveEntryPoint()},
        {"arguments", arguments},
        {"initialRoute", project.initialRoute.toStdString()},
        {"appModulePath", project.resolve(project.appModulePath).toStdString()},
        {"assetsPath", project.resolve(project.assetsPath).toStdString()},
        {"icuDataPath", project.resolve(project.icuDataPath).toStdString()},
        {"programFolder", project.resolve(QStringLiteral(".")).toStdString()},
    };
    welcome_ = bridgeFrame(EncodableList{"welcome", description});

    childRemoveStaleSockets();
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // The owner's process id in the name lets a later start tell a stale file from a live one.
    const QString name = kChildSocketPrefix + QString::number(QCoreApplication::applicationPid()) +
                         QLatin1Char('-') + QString::fromLatin1(childRandomHex(16));
    if (!server_->listen(name)) {
        *error = QStringLiteral("cannot open the child instance's socket: %1")
                     .arg(server_->errorString());
        return false;
    }
    token_ = childRandomHex(32);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                     [this] { acceptConnection(); });

    const QString program = project.childProgram.isEmpty() ? QCoreApplication::applicationFilePath()
                                                           : project.resolve(project.childProgram);
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    // The child checks that this process is still its parent once it has asked to end with it.
    process_->start(program, {kChildFlag, server_->fullServerName(),
                              QString::number(QCoreApplication::applicationPid())});
    if (!process_->waitForStarted(10000)) {
        *error = QStringLiteral("cannot start the child instance %1: %2")
                     .arg(program, process_->errorString());
        return false;
    }
    // The token goes through the child's standard input: unlike the command line, no other user
    // can read it.
    process_->write(token_ + '\n');
    process_->closeWriteChannel();
    QObject::connect(
        process_.get(), &QProcess::finished, process_.get(),
        [this](int code, QProcess::ExitStatus status) {
            reportEnded(status == QProcess::CrashExit
                            ? QStringLiteral("child instance crashed")
                            : QStringLiteral("child instance exited with code %1").arg(code));
        });

    handshakeTimer_ = std::make_unique<QTimer>();
    handshakeTimer_->setSingleShot(true);
    QObject::connect(handshakeTimer_.get(), &QTimer::timeout, handshakeTimer_.get(), [this] {
        if (bridge_ && bridge_->isReady()) return;
        endHandshake();
        reportEnded(QStringLiteral("child instance did not connect in time"));
        if (process_) process_->kill();
    });
    handshakeTimer_->start(kChildHandshakeMs);
    return true;
}

void ChildInstance::acceptConnection() {
    while (QLocalSocket* socket = server_ ? server_->nextPendingConnection() : nullptr) {
        if (bridge_->isReady()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Until it proves itself, the peer gets a small read limit and one frame: its hello.
        // Anything else (a wrong token, bytes that are no frame, more than one frame) closes it.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] {
            if (!bridge_ || bridge_->isReady()) return;
            *buffer += socket->read(kChildHandshakeFrameBytes + 4 - buffer->size());
            std::optional<EncodableList> hello;
            bool malformed = false;
            try {
                hello = childTakeFrame(*buffer, kChildHandshakeFrameBytes);
            } catch (const CodecError&) {
                malformed = true;
            }
            if (!hello && !malformed) return;  // wait for the rest of the frame
            const std::string* kind = hello ? bridgeText(*hello, 0) : nullptr;
            const std::string* token = hello ? bridgeText(*hello, 1) : nullptr;
            if (!kind || *kind != "hello" || !token ||
                !childSameSecret(QByteArray::fromStdString(*token), token_) || !buffer->isEmpty()) {
                qWarning("engine: refused a connection to the child instance's socket");
                socket->abort();
                return;
            }
            socket->disconnect();
            socket->setParent(nullptr);  // the bridge takes it; the server's clean-up must not
            endHandshake();
            bridge_->attach(socket);
            socket->write(welcome_);
            bridge_->setReady();
        });
    }
}

// No one else may connect: the socket file goes, and connections that have not proved themselves
// are closed.
void ChildInstance::endHandshake() {
    if (!server_) return;
    server_->close();
    for (QLocalSocket* other : server_->findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly)) {
        other->abort();
        other->deleteLater();
    }
}

void ChildInstance::reportEnded(const QString& why) {
    if (endedReported_) return;
    endedReported_ = true;
    if (error_.isEmpty()) error_ = why;
    if (bridge_) bridge_->close();
    deliverQueued(&ended_);
}

// Callbacks may destroy this object: they run from the event loop, after the socket or process
// signal that caused them has returned, and not at all once this object is gone.
void ChildInstance::deliverQueued(std::function<void()>* callback) {
    QMetaObject::invokeMethod(
        callbackContext_.get(),
        [callback] {
            if (auto copy = *callback) copy();
        },
        Qt::QueuedConnection);
}

bool ChildInstance::isConnected() const {
    return bridge_ && bridge_->isReady();
}

qint64 ChildInstance::processId() const {
    return process_ ? process_->processId() : 0;
}

void ChildInstance::sendWindowRequest(const std::string& what, const QRect& rect, int mode,
                                      const QString& title) {
    if (!bridge_) return;
    bridge_->send(EncodableList{
        "window", what, std::vector<int32_t>{rect.x(), rect.y(), rect.width(), rect.height()},
        int32_t{mode}, title.toStdString()});
}

void ChildInstance::setWindowGeometry(const QRect& rect) {
    sendWindowRequest("geometry", rect, 0);
}
void ChildInstance::showWindow(WindowMode mode) {
    sendWindowRequest("show", {}, static_cast<int>(mode));
}
void ChildInstance::setWindowTitle(const QString& title) {
    sendWindowRequest("title", {}, 0, title);
}
void ChildInstance::closeWindow() {
    sendWindowRequest("close", {}, 0);
}
void ChildInstance::setWindowClosedCallback(std::function<void()> callback) {
    windowClosed_ = std::move(callback);
}
void ChildInstance::setEndedCallback(std::function<void()> callback) {
    ended_ = std::move(callback);
}

bool ChildInstance::isChildLaunch(const QStringList& arguments) {
    return arguments.size() >= 3 && arguments.at(1) == kChildFlag;
}

int ChildInstance::runChild(const QStringList& arguments) {
    if (!isChildLaunch(arguments)) return 1;
    const QString serverName = arguments.at(2);
    // The connection closing is how the child normally learns that its parent went; the system's
    // signal is the backstop for a child that is not listening (still starting, or stuck).
    bool parentValid = false;
    const qint64 parent = arguments.value(3).toLongLong(&parentValid);
    if (!parentValid || parent <= 0) return 1;
    if (!platform::endWithParent(parent)) return 0;  // the parent is already gone

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) return 1;
    const QByteArray token = input.readLine(256).trimmed();
    input.close();

    auto* socket = new QLocalSocket;
    socket->connectToServer(serverName);
    if (!socket->waitForConnected(kChildHandshakeMs)) {
        qWarning("engine: the child instance cannot reach its parent: %s",
                 qUtf8Printable(socket->errorString()));
        delete socket;
        return 1;
    }
    socket->write(bridgeFrame(EncodableList{"hello", token.toStdString()}));
    socket->flush();

    // Start-up of the child, before it has a window: waiting here blocks nothing.
    QByteArray buffer;
    std::optional<EncodableList> welcome;
    QDeadlineTimer deadline(kChildHandshakeMs);
    while (!welcome) {
        if (deadline.hasExpired() || socket->state() != QLocalSocket::ConnectedState) break;
        socket->waitForReadyRead(100);
        // Only the first frame is taken here; what follows stays in the socket for the bridge.
        if (buffer.size() < 4) {
            buffer += socket->read(4 - buffer.size());
        } else {
            const quint32 length = qFromLittleEndian<quint32>(buffer.constData());
            if (length > kChildHandshakeFrameBytes * 16) break;
            buffer += socket->read(4 + length - buffer.size());
        }
        try {
            welcome = childTakeFrame(buffer, kChildHandshakeFrameBytes * 16);
        } catch (const CodecError&) {
            break;
        }
    }
    const std::string* kind = welcome ? bridgeText(*welcome, 0) : nullptr;
    const EncodableMap* description =
        welcome && welcome->size() >= 2 ? std::get_if<EncodableMap>(&(*welcome)[1]) : nullptr;
    if (!kind || *kind != "welcome" || !description) {
        qWarning("engine: the child instance was not accepted by its parent");
        delete socket;
        return 1;
    }

    EngineProject project;
    project.process = EngineProject::Process::current;
    project.entryPoint = childTextAt(*description, "entryPoint").toStdString();
    project.appModulePath = childTextAt(*description, "appModulePath");
    project.assetsPath = childTextAt(*description, "assetsPath");
    project.icuDataPath = childTextAt(*description, "icuDataPath");
    project.programFolder = childTextAt(*description, "programFolder");
    project.initialRoute = childTextAt(*description, "initialRoute");
    if (auto it = description->find(EncodableValue("arguments")); it != description->end()) {
        if (auto* list = std::get_if<EncodableList>(&it->second)) {
            for (const auto& a : *list) {
                if (auto* s = std::get_if<std::string>(&a)) project.entryArguments.push_back(*s);
            }
        }
    }

    auto engine = std::make_unique<Engine>(project);
    // The window exists before the link does: the parent's window requests may arrive with the
    // welcome and are handled as they are read.
    ChildHostWindow window;
    window.resize(1, 1);
    // Exit requests may come before the event loop runs (a link that closed during the handshake,
    // an early "close"), when QCoreApplication::exit alone would be lost.
    std::optional<int> exitCode;
    auto requestExit = [&exitCode](int code) {
        if (!exitCode) exitCode = code;
        QCoreApplication::exit(*exitCode);
    };
    auto bridge = std::make_unique<InstanceBridge>(engine->pair_->native());
    bridge->onDisconnected = [&requestExit] { requestExit(0); };
    bridge->onControl = [&window, &requestExit](const EncodableList& frame) {
        const std::string* kind = bridgeText(frame, 0);
        const std::string* what = bridgeText(frame, 1);
        if (!kind || *kind != "window" || !what || frame.size() < 5) return;
        const auto* rect = std::get_if<std::vector<int32_t>>(&frame[2]);
        const auto* mode = std::get_if<int32_t>(&frame[3]);
        const std::string* title = bridgeText(frame, 4);
        if (*what == "geometry" && rect && rect->size() == 4) {
            window.setGeometry((*rect)[0], (*rect)[1], std::max(1, (*rect)[2]),
                               std::max(1, (*rect)[3]));
        } else if (*what == "show" && mode) {
            switch (static_cast<WindowMode>(*mode)) {
                case WindowMode::maximized:
                    window.showMaximized();
                    break;
                case WindowMode::fullScreen:
                    window.showFullScreen();
                    break;
                default:
                    window.showNormal();
            }
        } else if (*what == "title" && title) {
            window.setWindowTitle(QString::fromStdString(*title));
        } else if (*what == "close") {
            window.closingOnRequest = true;
            window.close();
            requestExit(0);
        }
    };
    bridge->setReady();
    bridge->attach(socket);

    // The engine runs before its view exists; the root it sets waits for the view.
    if (!engine->run()) {
        bridge->sendNow(EncodableList{"failed", engine->errorString().toStdString()});
        bridge.reset();
        return 1;
    }
    ViewController controller(1, 1, std::move(engine));
    window.place(&controller);
    window.onUserClose = [&bridge, &requestExit] {
        bridge->sendNow(EncodableList{"windowClosed"});
        requestExit(0);
    };

    const int result = exitCode ? *exitCode : QCoreApplication::exec();
    // The bridge goes before the engine whose messenger side it serves.
    bridge.reset();
    window.release();
    return result;
}

}  // namespace engine
