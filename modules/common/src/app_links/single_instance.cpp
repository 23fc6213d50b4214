#include "common/app_links/single_instance.h"

#include "common/app_links/app_link_service.h"
#include "common/json.h"

#include <QCoro/QCoroLocalSocket>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

namespace {
constexpr int kSingleInstanceIdleMs = 5000;

QByteArray singleInstanceFrame(const QByteArray& payload) {
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), out.data());
    return out + payload;
}

// Takes one whole frame from the front of `buffer`: nothing while it is incomplete, an error when
// its announced size is over the limit.
std::optional<QByteArray> singleInstanceTakeFrame(QByteArray& buffer, bool& tooLarge) {
    tooLarge = false;
    if (buffer.size() < 4) return std::nullopt;
    const quint32 size = qFromBigEndian<quint32>(buffer.constData());
    if (qint64(size) > SingleInstance::kMaxFrameBytes) {
        tooLarge = true;
        return std::nullopt;
    }
    if (buffer.size() < 4 + qint64(size)) return std::nullopt;
    QByteArray payload = buffer.mid(4, size);
    buffer.remove(0, 4 + size);
    return payload;
}
}  // namespace

SingleInstance::SingleInstance(const QString& key, const QString& directory, QObject* parent)
    : QObject(parent), key_(key), directory_(directory) {
    if (directory_.isEmpty()) {
        directory_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (directory_.isEmpty()) directory_ = QDir::tempPath();
    }
    socketPath_ = QDir(directory_).filePath(key_ + QStringLiteral(".sock"));
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
    if (lock_) lock_->unlock();
}

SingleInstance::Role SingleInstance::start() {
    if (role_ != Role::undecided) return role_;
    QDir().mkpath(directory_);
    lock_ = std::make_unique<QLockFile>(QDir(directory_).filePath(key_ + QStringLiteral(".lock")));
    // Stale only when its owner is gone, however old it is.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        role_ = Role::secondary;
        return role_;
    }
    server_ = new QLocalServer(this);
    // Only this user may open the socket.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock: a socket file left there belongs to a program that has gone.
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_)) {
        qWarning().noquote() << "SingleInstance: cannot listen on" << socketPath_ << ":"
                             << server_->errorString();
        role_ = Role::failed;
        return role_;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    role_ = Role::primary;
    return role_;
}

QByteArray SingleInstance::encodeFrame(const QStringList& links) {
    Json body = Json::object();
    body["links"] = Json::array();
    for (const QString& l : links) body["links"].push_back(l.toStdString());
    return singleInstanceFrame(QByteArray::fromStdString(body.dump()));
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A peer that says nothing useful in time is dropped.
        QTimer::singleShot(kSingleInstanceIdleMs, socket, [socket] { socket->abort(); });
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            bool tooLarge = false;
            const std::optional<QByteArray> payload = singleInstanceTakeFrame(*buffer, tooLarge);
            if (tooLarge || buffer->size() > 4 + kMaxFrameBytes) {
                qWarning() << "SingleInstance: a frame over the size limit was refused";
                socket->abort();
                return;
            }
            if (!payload) return;
            const Json body = Json::parse(payload->toStdString(), nullptr, false);
            const bool wellFormed =
                body.is_object() && body.contains("links") && body["links"].is_array();
            if (!wellFormed || body["links"].size() > std::size_t(kMaxLinks)) {
                qWarning() << "SingleInstance: an unreadable request was refused";
                socket->abort();
                return;
            }
            std::vector<QUrl> links;
            for (const Json& l : body["links"]) {
                if (!l.is_string()) continue;
                if (auto url =
                        AppLinkFilter::accept(QString::fromStdString(l.get<std::string>()))) {
                    links.push_back(*url);
                }
            }
            socket->write(singleInstanceFrame(QByteArrayLiteral("{\"ok\":true}")));
            socket->disconnectFromServer();
            emit activationRequested();
            for (const QUrl& url : links) emit linkReceived(url);
        });
    }
}

QCoro::Task<bool> SingleInstance::forward(QStringList links, std::chrono::milliseconds timeout) {
    const QString path = socketPath_;
    const QByteArray frame = encodeFrame(links);
    QDeadlineTimer deadline(timeout);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        const auto left = std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime()));
        const bool connected =
            co_await qCoro(socket).connectToServer(path, QIODevice::ReadWrite, left);
        if (!connected) {
            // The running program may hold the lock but not listen yet.
            QTimer pause;
            pause.setSingleShot(true);
            pause.start(std::chrono::milliseconds(50));
            co_await pause;
            continue;
        }
        socket.write(frame);
        QByteArray reply;
        while (!deadline.hasExpired()) {
            bool tooLarge = false;
            if (auto payload = singleInstanceTakeFrame(reply, tooLarge)) {
                const Json body = Json::parse(payload->toStdString(), nullptr, false);
                co_return body.is_object() && body.value("ok", false) == true;
            }
            if (tooLarge) co_return false;
            if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0) {
                co_return false;
            }
            const auto wait =
                std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime()));
            if (!co_await qCoro(socket).waitForReadyRead(wait) && socket.bytesAvailable() == 0) {
                co_return false;
            }
            reply.append(socket.readAll());
        }
        co_return false;
    }
    co_return false;
}
