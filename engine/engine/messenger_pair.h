#pragma once

#include <QByteArray>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/binary_messenger.h"

class QObject;

namespace engine {

class MessengerPair;

// Catches messages for channels this side has no handler for (used to bridge a side elsewhere).
using FallbackHandler =
    std::function<void(const std::string& channel, const QByteArray& message, BinaryReply reply)>;

// One side of a MessengerPair. Delivery to the other side and replies back are queued on the
// event loop of the thread that made the pair, never run inside send(), so a handler cannot
// re-enter its caller.
class MessengerEndpoint : public BinaryMessenger {
public:
    void send(const std::string& channel, const QByteArray& message,
              BinaryReply reply = {}) override;
    void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override;

    // Messages for which this side has no handler go here instead of being answered empty.
    void setFallbackHandler(FallbackHandler handler);
    bool hasHandler(const std::string& channel) const { return handlers_.count(channel) != 0; }

    // Messages that arrive for a channel without a handler are kept (up to this many per channel,
    // the oldest dropped first and answered empty) and delivered when a handler is installed.
    // Zero (the default) answers them empty at once.
    void setBufferPerChannel(size_t count) { bufferPerChannel_ = count; }

private:
    friend class MessengerPair;
    struct Pending {
        QByteArray message;
        BinaryReply reply;
    };
    MessengerEndpoint(MessengerPair* pair) : pair_(pair) {}
    // Runs on the event loop: hands one message to this side's handler.
    void deliver(const std::string& channel, const QByteArray& message, BinaryReply reply);

    MessengerPair* pair_;
    MessengerEndpoint* peer_ = nullptr;
    std::map<std::string, BinaryMessageHandler> handlers_;
    std::map<std::string, std::deque<Pending>> buffered_;
    FallbackHandler fallback_;
    size_t bufferPerChannel_ = 0;
};

// Two cross-wired messengers: what one side sends reaches the other side's handlers.
// Every reply is given exactly once: a second answer is dropped with a warning, and a handler that
// drops its reply without answering is answered empty, so no sender waits forever.
class MessengerPair {
public:
    MessengerPair();
    ~MessengerPair();
    MessengerPair(const MessengerPair&) = delete;
    MessengerPair& operator=(const MessengerPair&) = delete;

    // The native side: plug-ins install handlers and send from here.
    MessengerEndpoint* native() { return native_.get(); }
    // The application side.
    MessengerEndpoint* app() { return app_.get(); }

    // Posts `fn` to the pair's event loop; dropped if the pair is gone by then.
    void post(std::function<void()> fn);
    // Wraps `reply` so it is called at most once, queued, and answered empty if never called.
    BinaryReply guardReply(BinaryReply reply);

private:
    std::unique_ptr<QObject> context_;
    std::unique_ptr<MessengerEndpoint> native_;
    std::unique_ptr<MessengerEndpoint> app_;
};

}  // namespace engine
