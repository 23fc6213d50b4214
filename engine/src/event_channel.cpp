#include "engine/event_channel.h"

#include <QtGlobal>

#include "engine/binary_messenger.h"
#include "engine/method_codec.h"

namespace engine {
namespace {

// The state a stream shares between its channel handler and the sinks it hands out: a sink from
// an earlier listen stops working as soon as the stream is cancelled or listened to again.
struct EventStreamState {
    uint64_t generation = 0;
    bool listening = false;
};

class ChannelEventSink : public EventSink {
public:
    ChannelEventSink(BinaryMessenger* messenger, std::string name,
                     std::shared_ptr<EventStreamState> state)
        : messenger_(messenger),
          name_(std::move(name)),
          state_(std::move(state)),
          generation_(state_->generation) {}

    void success(const EncodableValue& event) override {
        if (live())
            messenger_->send(name_, StandardMethodCodec::instance().encodeSuccessEnvelope(event));
    }
    void error(const std::string& code, const std::string& message,
               const EncodableValue& details) override {
        if (!live()) return;
        messenger_->send(
            name_, StandardMethodCodec::instance().encodeErrorEnvelope(
                       code, message.empty() ? std::nullopt : std::optional<std::string>(message),
                       details));
    }
    void endOfStream() override {
        if (!live()) return;
        ended_ = true;
        messenger_->send(name_, QByteArray());
    }

private:
    bool live() const { return !ended_ && state_->listening && state_->generation == generation_; }
    BinaryMessenger* messenger_;
    std::string name_;
    std::shared_ptr<EventStreamState> state_;
    uint64_t generation_;
    bool ended_ = false;
};

}  // namespace

EventChannel::EventChannel(BinaryMessenger* messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {}

void EventChannel::setStreamHandler(StreamHandler handler) const {
    if (!handler.onListen && !handler.onCancel) {
        messenger_->setMessageHandler(name_, {});
        return;
    }
    auto state = std::make_shared<EventStreamState>();
    BinaryMessenger* messenger = messenger_;
    std::string name = name_;
    messenger_->setMessageHandler(name_, [=](const QByteArray& message, BinaryReply reply) {
        const auto& codec = StandardMethodCodec::instance();
        MethodCall call;
        try {
            call = codec.decodeMethodCall(message);
        } catch (const CodecError& e) {
            reply(codec.encodeErrorEnvelope("BAD_MESSAGE", e.what, {}));
            return;
        }
        auto answer = [&](std::unique_ptr<StreamHandlerError> error) {
            if (error) {
                reply(codec.encodeErrorEnvelope(
                    error->code,
                    error->message.empty() ? std::nullopt : std::optional(error->message),
                    error->details));
            } else {
                reply(codec.encodeSuccessEnvelope({}));
            }
        };
        if (call.method == "listen") {
            // Listening again restarts the stream: the old one is cancelled first.
            if (state->listening && handler.onCancel) handler.onCancel(EncodableValue());
            ++state->generation;
            state->listening = true;
            std::unique_ptr<StreamHandlerError> error;
            if (handler.onListen) {
                error = handler.onListen(
                    call.arguments, std::make_unique<ChannelEventSink>(messenger, name, state));
            }
            if (error) state->listening = false;
            answer(std::move(error));
        } else if (call.method == "cancel") {
            if (!state->listening) {
                reply(codec.encodeErrorEnvelope("error", "No active stream to cancel", {}));
                return;
            }
            state->listening = false;
            ++state->generation;
            answer(handler.onCancel ? handler.onCancel(call.arguments) : nullptr);
        } else {
            reply(QByteArray());
        }
    });
}

EventChannelListener::EventChannelListener(BinaryMessenger* messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {}

EventChannelListener::~EventChannelListener() {
    if (listening_) cancel();
}

void EventChannelListener::listen(const EncodableValue& arguments, Callbacks callbacks) {
    messenger_->setMessageHandler(
        name_, [this, callbacks](const QByteArray& message, BinaryReply reply) {
            reply(QByteArray());
            if (message.isEmpty()) {
                listening_ = false;
                messenger_->setMessageHandler(name_, {});
                if (callbacks.onDone) callbacks.onDone();
                return;
            }
            MethodEnvelope e;
            try {
                e = StandardMethodCodec::instance().decodeEnvelope(message);
            } catch (const CodecError& error) {
                qWarning("engine: undecodable event on %s: %s", name_.c_str(), error.what.c_str());
                return;
            }
            if (e.kind == MethodEnvelope::Kind::success) {
                if (callbacks.onEvent) callbacks.onEvent(e.value);
            } else if (callbacks.onError) {
                callbacks.onError(e.errorCode, e.errorMessage.value_or(std::string()), e.value);
            }
        });
    listening_ = true;
    QByteArray call = StandardMethodCodec::instance().encodeMethodCall({"listen", arguments});
    std::string name = name_;
    auto onError = callbacks.onError;
    messenger_->send(name_, call, [name, onError](const QByteArray& reply) {
        try {
            MethodEnvelope e = StandardMethodCodec::instance().decodeEnvelope(reply);
            if (e.kind == MethodEnvelope::Kind::error && onError) {
                onError(e.errorCode, e.errorMessage.value_or(std::string()), e.value);
            }
        } catch (const CodecError& error) {
            qWarning("engine: undecodable listen reply on %s: %s", name.c_str(),
                     error.what.c_str());
        }
    });
}

void EventChannelListener::cancel(const EncodableValue& arguments) {
    if (!listening_) return;
    listening_ = false;
    messenger_->setMessageHandler(name_, {});
    messenger_->send(name_,
                     StandardMethodCodec::instance().encodeMethodCall({"cancel", arguments}));
}

}  // namespace engine
