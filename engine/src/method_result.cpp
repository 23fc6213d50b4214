#include "engine/method_result.h"

#include <QtGlobal>

namespace engine {

bool MethodResult::claim() {
    if (answered_) {
        qWarning("engine: a method call was answered twice; the later answer is dropped");
        return false;
    }
    answered_ = true;
    return true;
}

void MethodResult::success(const EncodableValue& value) {
    if (claim()) onSuccess(value);
}

void MethodResult::error(const std::string& code, const std::string& message,
                         const EncodableValue& details) {
    if (claim()) onError(code, message, details);
}

void MethodResult::notImplemented() {
    if (claim()) onNotImplemented();
}

}  // namespace engine
