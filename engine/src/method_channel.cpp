#include "engine/method_channel.h"

#include <QtGlobal>

#include "engine/binary_messenger.h"

namespace engine {
namespace {

// Answers a call by encoding the envelope and passing it to the messenger's reply. A result that
// goes unanswered answers "not implemented", so the caller never waits forever.
class ChannelReplyResult : public MethodResult {
public:
    ChannelReplyResult(std::string channel, std::string method, BinaryReply reply)
        : channel_(std::move(channel)), method_(std::move(method)), reply_(std::move(reply)) {}
    ~ChannelReplyResult() override {
        if (!answered()) {
            qWarning("engine: %s.%s was not answered; answering not implemented", channel_.c_str(),
                     method_.c_str());
            notImplemented();
        }
    }

protected:
    void onSuccess(const EncodableValue& value) override {
        send(StandardMethodCodec::instance().encodeSuccessEnvelope(value));
    }
    void onError(const std::string& code, const std::string& message,
                 const EncodableValue& details) override {
        send(StandardMethodCodec::instance().encodeErrorEnvelope(
            code, message.empty() ? std::nullopt : std::optional<std::string>(message), details));
    }
    void onNotImplemented() override { send(QByteArray()); }

private:
    void send(const QByteArray& bytes) {
        if (reply_) reply_(bytes);
        reply_ = nullptr;
    }
    std::string channel_;
    std::string method_;
    BinaryReply reply_;
};

// Hands a decoded reply envelope to a caller's callback.
class ChannelCallbackResult : public MethodResult {
public:
    explicit ChannelCallbackResult(std::function<void(const MethodEnvelope&)> cb)
        : cb_(std::move(cb)) {}

protected:
    void onSuccess(const EncodableValue& value) override {
        MethodEnvelope e;
        e.kind = MethodEnvelope::Kind::success;
        e.value = value;
        cb_(e);
    }
    void onError(const std::string& code, const std::string& message,
                 const EncodableValue& details) override {
        MethodEnvelope e;
        e.kind = MethodEnvelope::Kind::error;
        e.errorCode = code;
        if (!message.empty()) e.errorMessage = message;
        e.value = details;
        cb_(e);
    }
    void onNotImplemented() override { cb_(MethodEnvelope{}); }

private:
    std::function<void(const MethodEnvelope&)> cb_;
};

}  // namespace

MethodChannel::MethodChannel(BinaryMessenger* messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) const {
    if (!handler) {
        messenger_->setMessageHandler(name_, {});
        return;
    }
    std::string name = name_;
    messenger_->setMessageHandler(
        name_, [name, handler = std::move(handler)](const QByteArray& message, BinaryReply reply) {
            MethodCall call;
            try {
                call = StandardMethodCodec::instance().decodeMethodCall(message);
            } catch (const CodecError& e) {
                qWarning("engine: undecodable method call on %s: %s", name.c_str(), e.what.c_str());
                reply(StandardMethodCodec::instance().encodeErrorEnvelope(
                    "BAD_MESSAGE", "The method call could not be decoded: " + e.what, {}));
                return;
            }
            std::string method = call.method;
            handler(call, std::make_unique<ChannelReplyResult>(name, method, std::move(reply)));
        });
}

void MethodChannel::invokeMethod(const std::string& method, const EncodableValue& arguments,
                                 std::unique_ptr<MethodResult> result) const {
    QByteArray message = StandardMethodCodec::instance().encodeMethodCall({method, arguments});
    if (!result) {
        messenger_->send(name_, message);
        return;
    }
    std::shared_ptr<MethodResult> shared(std::move(result));
    std::string name = name_;
    messenger_->send(name_, message, [shared, name, method](const QByteArray& reply) {
        MethodEnvelope envelope;
        try {
            envelope = StandardMethodCodec::instance().decodeEnvelope(reply);
        } catch (const CodecError& e) {
            qWarning("engine: undecodable reply to %s.%s: %s", name.c_str(), method.c_str(),
                     e.what.c_str());
            shared->error("BAD_REPLY", "The reply could not be decoded: " + e.what);
            return;
        }
        switch (envelope.kind) {
            case MethodEnvelope::Kind::success:
                shared->success(envelope.value);
                break;
            case MethodEnvelope::Kind::error:
                shared->error(envelope.errorCode, envelope.errorMessage.value_or(std::string()),
                              envelope.value);
                break;
            case MethodEnvelope::Kind::notImplemented:
                shared->notImplemented();
                break;
        }
    });
}

void MethodChannel::invokeMethod(const std::string& method, const EncodableValue& arguments,
                                 std::function<void(const MethodEnvelope&)> onReply) const {
    invokeMethod(method, arguments,
                 onReply ? std::make_unique<ChannelCallbackResult>(std::move(onReply)) : nullptr);
}

}  // namespace engine
