#pragma once

#include <QString>

#include <optional>
#include <stdexcept>
#include <string_view>

#include "common/json.h"

// The one decoder of JSON that comes from outside (answers of servers, texts that hold JSON):
// refuses texts larger or deeper than its limits and builds the ordered value in time linear in
// the text. nlohmann's own parser looks every key up in the ordered object before adding it, so
// an object of n keys costs n² comparisons; copying, printing and walking a value recurse once
// per level, so a deep value overflows the stack.
struct JsonParseLimits {
    qsizetype maxBytes = 16 * 1024 * 1024;
    int maxDepth = 64;
};

// A text that does not decode: not JSON, too large or too deep. what() names the reason and,
// for malformed text, the byte where it went wrong.
class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace JsonParse {

// The decoded value. A key given twice keeps its first place and its last value. Throws
// JsonParseError.
Json parse(std::string_view text, const JsonParseLimits& limits = {});
// The same, none when the text does not decode.
std::optional<Json> tryParse(std::string_view text, const JsonParseLimits& limits = {});

}  // namespace JsonParse
