#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/encodable_value.h"
#include "engine/method_call.h"
#include "engine/method_codec.h"
#include "engine/method_result.h"

namespace engine {

class BinaryMessenger;

using MethodCallHandler =
    std::function<void(const MethodCall& call, std::unique_ptr<MethodResult> result)>;

// Method calls on one named channel of a messenger, with the standard method codec.
// The channel object may be destroyed while its handler stays installed on the messenger.
class MethodChannel {
public:
    MethodChannel(BinaryMessenger* messenger, std::string name);

    const std::string& name() const { return name_; }
    // Installs or, with an empty handler, removes the call handler. A call that does not decode
    // is answered with an error envelope; an unanswered result answers not implemented when it
    // is destroyed, so the caller never waits forever.
    void setMethodCallHandler(MethodCallHandler handler) const;
    // Sends a call; `result` (may be null) gets the decoded reply envelope.
    void invokeMethod(const std::string& method, const EncodableValue& arguments = {},
                      std::unique_ptr<MethodResult> result = nullptr) const;
    // Same, with a plain callback instead of a result object.
    void invokeMethod(const std::string& method, const EncodableValue& arguments,
                      std::function<void(const MethodEnvelope&)> onReply) const;

private:
    BinaryMessenger* messenger_;
    std::string name_;
};

}  // namespace engine
