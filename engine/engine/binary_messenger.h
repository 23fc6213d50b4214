#pragma once

#include <QByteArray>
#include <functional>
#include <string>

namespace engine {

// Receives the encoded reply; an empty reply means the other side had no handler or did not
// implement the call.
using BinaryReply = std::function<void(const QByteArray& reply)>;
// Must call `reply` exactly once (later calls are ignored with a warning).
using BinaryMessageHandler = std::function<void(const QByteArray& message, BinaryReply reply)>;

// One side of a named, bidirectional message pipe between native code and the application.
class BinaryMessenger {
public:
    virtual ~BinaryMessenger() = default;
    // Sends to the handler installed on `channel` by the other side. `reply` may be empty when no
    // answer is wanted; otherwise it is called exactly once, asynchronously or not.
    virtual void send(const std::string& channel, const QByteArray& message,
                      BinaryReply reply = {}) = 0;
    // Installs (or, with an empty handler, removes) this side's handler for `channel`.
    virtual void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) = 0;
};

}  // namespace engine
