#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/encodable_value.h"

namespace engine {

class BinaryMessenger;

// Where a stream's events go while the other side listens. Events after endOfStream, or after the
// listener cancelled, are dropped.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void success(const EncodableValue& event = EncodableValue()) = 0;
    virtual void error(const std::string& code, const std::string& message = {},
                       const EncodableValue& details = EncodableValue()) = 0;
    virtual void endOfStream() = 0;
};

// Starts and stops the stream. onListen returning a non-empty error code answers "listen" with that
// error (and the sink is dropped).
struct StreamHandlerError {
    std::string code;
    std::string message;
    EncodableValue details;
};

struct StreamHandler {
    std::function<std::unique_ptr<StreamHandlerError>(const EncodableValue& arguments,
                                                      std::unique_ptr<EventSink> sink)>
        onListen;
    std::function<std::unique_ptr<StreamHandlerError>(const EncodableValue& arguments)> onCancel;
};

// The native end of an event stream on one named channel: the listener sends the method calls
// "listen" and "cancel" (standard method codec); events travel back on the same channel name as
// success or error envelopes, and end of stream as an empty message.
class EventChannel {
public:
    EventChannel(BinaryMessenger* messenger, std::string name);
    const std::string& name() const { return name_; }
    // Installs (or, with an empty handler, removes) the stream handler.
    void setStreamHandler(StreamHandler handler) const;

private:
    BinaryMessenger* messenger_;
    std::string name_;
};

// The listening end: receives a stream's events from an EventChannel on the other side.
class EventChannelListener {
public:
    struct Callbacks {
        std::function<void(const EncodableValue& event)> onEvent;
        std::function<void(const std::string& code, const std::string& message,
                           const EncodableValue& details)>
            onError;
        std::function<void()> onDone;
    };
    EventChannelListener(BinaryMessenger* messenger, std::string name);
    ~EventChannelListener();  // cancels when still listening
    EventChannelListener(const EventChannelListener&) = delete;
    EventChannelListener& operator=(const EventChannelListener&) = delete;

    void listen(const EncodableValue& arguments, Callbacks callbacks);
    void cancel(const EncodableValue& arguments = EncodableValue());
    bool listening() const { return listening_; }

private:
    BinaryMessenger* messenger_;
    std::string name_;
    bool listening_ = false;
};

}  // namespace engine
