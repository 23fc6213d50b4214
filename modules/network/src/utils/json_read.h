#pragma once

#include <QString>

#include <optional>

#include "common/json.h"

// Tolerant readers of answer values (the shared ParseUtils), never throwing, and member access that
// treats a missing key and JSON null alike.
namespace json_read {

// Texts as they are; numbers and flags in their printed form; null and the text "null" absent.
std::optional<QString> getString(const Json& value);
// Integers; reals truncated toward zero; flags 1 and 0; texts holding an integer or a real.
std::optional<qint64> getInt(const Json& value);
// Any value whose text form parses as a finite real; NaN and infinities read as absent (no
// amount of money is either).
std::optional<double> getDouble(const Json& value);
// An object, or a text holding one.
std::optional<Json> getMap(const Json& value);
// A member of an object, or null when absent or when `object` is no object.
const Json& member(const Json& object, const char* key);
bool hasNonNull(const Json& object, const char* key);

}  // namespace json_read
