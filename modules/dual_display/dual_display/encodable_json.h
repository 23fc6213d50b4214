#pragma once

#include <stdexcept>

#include "common/json.h"
#include "engine/encodable_value.h"

// The customer display's payloads are JSON inside the application and standard-codec values on the
// channels. Both conversions are bounded in depth, so a hostile value cannot exhaust the stack.
namespace EncodableJson {

inline constexpr int kMaxDepth = 64;

class DepthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

engine::EncodableValue toEncodable(const Json& value);
// Maps keep only their text keys; numeric arrays become lists of numbers; bytes a list of ints.
Json toJson(const engine::EncodableValue& value);

}  // namespace EncodableJson
