#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "engine/binary_messenger.h"
#include "engine/encodable_value.h"

class QLocalSocket;

namespace engine {

class MessengerEndpoint;

// Carries one messenger side's traffic over a local socket to the other process. Frames are a
// 4-byte little-endian length followed by a list in the standard message codec:
//   ["msg", id, channel, bytes]   a message; id 0 when no reply is wanted
//   ["reply", id, bytes]          the answer to message `id` (empty bytes: not implemented)
//   anything else                 a control frame, handed to onControl
// Until setReady(), frames are queued (control frames sent with sendNow excepted).
// onDisconnected is delivered queued, after the socket's own signal has finished, so it may
// destroy the bridge (and whatever owns it).
class InstanceBridge : public QObject {
public:
    // `local` is this process's stand-in for the far side: messages it has no handler for go
    // over the socket, and messages from the far side are sent from it.
    explicit InstanceBridge(MessengerEndpoint* local);
    ~InstanceBridge() override;

    // Takes ownership. A socket whose peer has already gone still hands over what it had
    // received, then reports the disconnection.
    void attach(QLocalSocket* socket);
    void setReady();
    bool isReady() const { return ready_; }
    bool isConnected() const;
    void close();

    // Queued until ready. A frame over the limit is not sent (false): the peer would have to
    // end the whole link over it.
    bool send(const EncodableList& frame);
    void sendNow(const EncodableList& frame);  // handshake frames

    std::function<void(const EncodableList& frame)> onControl;
    std::function<void()> onDisconnected;

    static constexpr qint64 kMaxFrameBytes = 64 * 1024 * 1024;
    // The largest frame either side may send; both ends of a link must agree on it. A call or
    // reply over it fails alone (answered empty); a received frame over it ends the link.
    qint64 maxFrameBytes = kMaxFrameBytes;

private:
    std::optional<QByteArray> frameBytes(const EncodableList& frame) const;
    void readFrames();
    void handleFrame(const EncodableList& frame);
    void forward(const std::string& channel, const QByteArray& message, BinaryReply reply);
    void dropConnection(const char* why, bool graceful = false);

    MessengerEndpoint* local_;
    QPointer<QLocalSocket> socket_;
    QByteArray inbox_;
    std::deque<QByteArray> outbox_;
    std::map<int64_t, BinaryReply> pendingReplies_;
    int64_t nextId_ = 1;
    bool ready_ = false;
    bool closed_ = false;
};

// Helpers for frames.
const std::string* bridgeText(const EncodableList& frame, size_t index);
// The frame as sent: its length (4 bytes, little-endian), then the list in the standard codec.
QByteArray bridgeFrame(const EncodableList& frame);

}  // namespace engine
