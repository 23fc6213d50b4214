#pragma once

#include <string>

#include "engine/encodable_value.h"

namespace engine {

struct MethodCall {
    std::string method;
    EncodableValue arguments;
};

}  // namespace engine
