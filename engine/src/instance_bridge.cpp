#include "instance_bridge.h"

#include <QLocalSocket>
#include <QtEndian>
#include <exception>

#include "engine/messenger_pair.h"
#include "engine/method_codec.h"

namespace engine {
namespace {

QByteArray bridgeBytes(const EncodableValue& v) {
    if (auto* b = std::get_if<std::vector<uint8_t>>(&v)) {
        return QByteArray(reinterpret_cast<const char*>(b->data()),
                          static_cast<qsizetype>(b->size()));
    }
    return QByteArray();
}

EncodableValue bridgeBytesValue(const QByteArray& bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

const std::string* bridgeText(const EncodableList& frame, size_t index) {
    return index < frame.size() ? std::get_if<std::string>(&frame[index]) : nullptr;
}

InstanceBridge::InstanceBridge(MessengerEndpoint* local) : local_(local) {
    local_->setFallbackHandler(
        [this](const std::string& channel, const QByteArray& message, BinaryReply reply) {
            forward(channel, message, std::move(reply));
        });
}

InstanceBridge::~InstanceBridge() {
    local_->setFallbackHandler({});
    onDisconnected = nullptr;
    onControl = nullptr;
    close();
}

void InstanceBridge::attach(QLocalSocket* socket) {
    socket->setParent(this);
    socket_ = socket;
    connect(socket, &QLocalSocket::readyRead, this, [this] { readFrames(); });
    connect(socket, &QLocalSocket::disconnected, this, [this] { dropConnection(nullptr, false); });
    if (ready_) setReady();
    if (socket->bytesAvailable() > 0) readFrames();
    // A peer that went while the socket was still in other hands (the handshake) emitted its
    // `disconnected` before anyone here listened: without this check the link would look open
    // for ever.
    if (socket_ && socket_->state() != QLocalSocket::ConnectedState) dropConnection(nullptr);
}

bool InstanceBridge::isConnected() const {
    return socket_ && socket_->state() == QLocalSocket::ConnectedState && !closed_;
}

void InstanceBridge::setReady() {
    ready_ = true;
    while (!outbox_.empty() && isConnected()) {
        socket_->write(outbox_.front());
        outbox_.pop_front();
    }
    if (socket_) socket_->flush();
}

QByteArray bridgeFrame(const EncodableList& frame) {
    const QByteArray payload = StandardMessageCodec::instance().encode(frame);
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(payload.size()), out.data());
    return out + payload;
}

std::optional<QByteArray> InstanceBridge::frameBytes(const EncodableList& frame) const {
    QByteArray out = bridgeFrame(frame);
    if (out.size() - 4 > maxFrameBytes) {
        qWarning("engine: a frame of %lld bytes exceeds the link's limit of %lld bytes; not sent",
                 static_cast<long long>(out.size() - 4), static_cast<long long>(maxFrameBytes));
        return std::nullopt;
    }
    return out;
}

bool InstanceBridge::send(const EncodableList& frame) {
    if (closed_) return true;  // nothing is sent any more; callers learn through the replies
    std::optional<QByteArray> out = frameBytes(frame);
    if (!out) return false;
    if (!ready_ || !isConnected()) {
        outbox_.push_back(std::move(*out));
        return true;
    }
    socket_->write(*out);
    return true;
}

void InstanceBridge::sendNow(const EncodableList& frame) {
    if (!isConnected()) return;
    if (std::optional<QByteArray> out = frameBytes(frame)) {
        socket_->write(*out);
        socket_->flush();
    }
}

void InstanceBridge::forward(const std::string& channel, const QByteArray& message,
                             BinaryReply reply) {
    if (closed_) {
        if (reply) reply(QByteArray());
        return;
    }
    int64_t id = 0;
    if (reply) {
        id = nextId_++;
        pendingReplies_[id] = std::move(reply);
    }
    if (!send(EncodableList{"msg", id, channel, bridgeBytesValue(message)})) {
        if (auto it = pendingReplies_.find(id); id != 0 && it != pendingReplies_.end()) {
            BinaryReply failed = std::move(it->second);
            pendingReplies_.erase(it);
            failed(QByteArray());
        }
    }
}

void InstanceBridge::readFrames() {
    if (!socket_) return;
    inbox_ += socket_->readAll();
    while (inbox_.size() >= 4 && !closed_) {
        const quint32 length = qFromLittleEndian<quint32>(inbox_.constData());
        if (length > maxFrameBytes) {
            dropConnection("a frame exceeds the size limit");
            return;
        }
        if (inbox_.size() < 4 + static_cast<qsizetype>(length)) return;
        QByteArray payload = inbox_.mid(4, length);
        inbox_.remove(0, 4 + static_cast<qsizetype>(length));
        EncodableValue value;
        try {
            value = StandardMessageCodec::instance().decode(payload);
        } catch (const CodecError& e) {
            qWarning("engine: bad frame from the other instance: %s", e.what.c_str());
            dropConnection("a frame does not decode");
            return;
        } catch (const std::exception& e) {
            // This runs in the socket's signal: nothing may unwind into the event loop.
            qWarning("engine: a frame from the other instance cannot be read: %s", e.what());
            dropConnection("a frame cannot be read");
            return;
        }
        auto* frame = std::get_if<EncodableList>(&value);
        if (!frame || !bridgeText(*frame, 0)) {
            dropConnection("a frame is not a tagged list");
            return;
        }
        handleFrame(*frame);
    }
}

void InstanceBridge::handleFrame(const EncodableList& frame) {
    const std::string& kind = *bridgeText(frame, 0);
    if ((kind == "msg" || kind == "reply") && !ready_) {
        return dropConnection("a message before the handshake");
    }
    if (kind == "msg") {
        const std::string* channel = bridgeText(frame, 2);
        if (frame.size() != 4 || !channel) return dropConnection("a bad message frame");
        int64_t id = 0;
        try {
            id = frame[1].longValue();
        } catch (const std::bad_variant_access&) {
            return dropConnection("a bad message id");
        }
        BinaryReply reply;
        if (id != 0) {
            QPointer<InstanceBridge> self = this;
            reply = [self, id](const QByteArray& bytes) {
                if (!self) return;
                // An answer too large for the link still ends the caller's wait: empty.
                if (!self->send(EncodableList{"reply", id, bridgeBytesValue(bytes)})) {
                    self->send(EncodableList{"reply", id, bridgeBytesValue(QByteArray())});
                }
            };
        }
        local_->send(*channel, bridgeBytes(frame[3]), std::move(reply));
    } else if (kind == "reply") {
        if (frame.size() != 3) return dropConnection("a bad reply frame");
        int64_t id = 0;
        try {
            id = frame[1].longValue();
        } catch (const std::bad_variant_access&) {
            return dropConnection("a bad reply id");
        }
        auto it = pendingReplies_.find(id);
        if (it == pendingReplies_.end()) return;  // already answered: drop
        BinaryReply reply = std::move(it->second);
        pendingReplies_.erase(it);
        reply(bridgeBytes(frame[2]));
    } else if (onControl) {
        onControl(frame);
    }
}

void InstanceBridge::dropConnection(const char* why, bool graceful) {
    if (closed_) return;
    if (why) qWarning("engine: closing the connection to the other instance: %s", why);
    closed_ = true;
    ready_ = false;
    outbox_.clear();
    // Everyone still waiting is answered "not implemented", exactly once.
    auto pending = std::move(pendingReplies_);
    pendingReplies_.clear();
    for (auto& [id, reply] : pending) reply(QByteArray());
    if (socket_) {
        // The socket leaves the bridge before anything else happens: this may run inside one of
        // its own signals, and whoever hears of the end may destroy the bridge, which must not
        // take the socket with it while that signal is still being emitted.
        QLocalSocket* socket = socket_;
        socket_ = nullptr;
        socket->disconnect(this);
        socket->setParent(nullptr);
        if (graceful && socket->state() == QLocalSocket::ConnectedState) {
            // Whatever is still buffered is written first; the socket then deletes itself.
            socket->flush();
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromServer();
            if (socket->state() == QLocalSocket::UnconnectedState) socket->deleteLater();
        } else {
            socket->abort();
            socket->deleteLater();
        }
    }
    if (onDisconnected) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (auto callback = onDisconnected) callback();
            },
            Qt::QueuedConnection);
    }
}

void InstanceBridge::close() {
    if (closed_) return;
    dropConnection(nullptr, true);
}

}  // namespace engine
