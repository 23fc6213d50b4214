#pragma once

#include <string>

#include "engine/encodable_value.h"

namespace engine {

// The answer to one method call. Exactly one of the three is delivered; any further answer is
// dropped with a warning, so a handler bug cannot send two replies down one pipe.
class MethodResult {
public:
    virtual ~MethodResult() = default;
    void success(const EncodableValue& value = EncodableValue());
    void error(const std::string& code, const std::string& message = {},
               const EncodableValue& details = EncodableValue());
    void notImplemented();
    bool answered() const { return answered_; }

protected:
    virtual void onSuccess(const EncodableValue& value) = 0;
    // An empty `message` travels as null in the envelope.
    virtual void onError(const std::string& code, const std::string& message,
                         const EncodableValue& details) = 0;
    virtual void onNotImplemented() = 0;

private:
    bool claim();
    bool answered_ = false;
};

}  // namespace engine
