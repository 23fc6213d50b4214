#include "engine/messenger_pair.h"

#include <QObject>
#include <QPointer>
#include <exception>

namespace engine {
namespace {

// The state behind one reply: answered at most once, and answered empty when the last copy of the
// reply goes without an answer.
struct PairReplyState {
    BinaryReply deliver;  // already queued to the sender's loop
    bool done = false;

    ~PairReplyState() {
        if (!done && deliver) deliver(QByteArray());
    }
    void answer(const QByteArray& bytes) {
        if (done) {
            qWarning("engine: a message was answered twice; the later answer is dropped");
            return;
        }
        done = true;
        if (deliver) deliver(bytes);
    }
};

}  // namespace

MessengerPair::MessengerPair()
    : context_(std::make_unique<QObject>()),
      native_(new MessengerEndpoint(this)),
      app_(new MessengerEndpoint(this)) {
    native_->peer_ = app_.get();
    app_->peer_ = native_.get();
}

MessengerPair::~MessengerPair() {
    // Pending deliveries die with the context, before the endpoints they point at.
    context_.reset();
}

void MessengerPair::post(std::function<void()> fn) {
    if (!context_) return;
    QMetaObject::invokeMethod(context_.get(), std::move(fn), Qt::QueuedConnection);
}

BinaryReply MessengerPair::guardReply(BinaryReply reply) {
    auto state = std::make_shared<PairReplyState>();
    if (reply) {
        QPointer<QObject> context = context_.get();
        state->deliver = [context, reply = std::move(reply)](const QByteArray& bytes) {
            if (!context) return;  // the pair is gone: nobody is left to hear the answer
            QMetaObject::invokeMethod(
                context.data(), [reply, bytes] { reply(bytes); }, Qt::QueuedConnection);
        };
    }
    return [state](const QByteArray& bytes) { state->answer(bytes); };
}

void MessengerEndpoint::send(const std::string& channel, const QByteArray& message,
                             BinaryReply reply) {
    BinaryReply guarded = pair_->guardReply(std::move(reply));
    MessengerEndpoint* target = peer_;
    pair_->post(
        [target, channel, message, guarded] { target->deliver(channel, message, guarded); });
}

void MessengerEndpoint::setMessageHandler(const std::string& channel,
                                          BinaryMessageHandler handler) {
    if (!handler) {
        handlers_.erase(channel);
        return;
    }
    handlers_[channel] = std::move(handler);
    auto it = buffered_.find(channel);
    if (it == buffered_.end()) return;
    std::deque<Pending> waiting = std::move(it->second);
    buffered_.erase(it);
    for (auto& p : waiting) {
        pair_->post([this, channel, p] { deliver(channel, p.message, p.reply); });
    }
}

void MessengerEndpoint::setFallbackHandler(FallbackHandler handler) {
    fallback_ = std::move(handler);
}

void MessengerEndpoint::deliver(const std::string& channel, const QByteArray& message,
                                BinaryReply reply) {
    auto it = handlers_.find(channel);
    if (it != handlers_.end() || fallback_) {
        // Copies: a handler may replace or remove itself while it runs. Nothing may unwind into
        // the event loop; an unanswered reply is answered empty when its last copy goes.
        BinaryMessageHandler handler = it != handlers_.end() ? it->second : BinaryMessageHandler();
        FallbackHandler fallback = handler ? FallbackHandler() : fallback_;
        try {
            if (handler) {
                handler(message, std::move(reply));
            } else {
                fallback(channel, message, std::move(reply));
            }
        } catch (const std::exception& e) {
            qWarning("Uncaught exception in the handler of channel \"%s\": %s", channel.c_str(),
                     e.what());
        } catch (...) {
            qWarning("Uncaught exception in the handler of channel \"%s\"", channel.c_str());
        }
        return;
    }
    if (bufferPerChannel_ > 0) {
        auto& queue = buffered_[channel];
        queue.push_back({message, std::move(reply)});
        while (queue.size() > bufferPerChannel_) {
            qWarning(
                "engine: channel \"%s\" has no receiver and its buffer is full; the oldest "
                "message is dropped",
                channel.c_str());
            queue.front().reply(QByteArray());
            queue.pop_front();
        }
        return;
    }
    reply(QByteArray());  // no handler: the sender sees "not implemented"
}

}  // namespace engine
