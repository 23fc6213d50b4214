#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "common/json.h"

// JSON decoding for everything the order entities read from outside, through the shared decoder
// (JsonParse) at OrderDataLimits: a broken or hostile payload reads as unreadable instead of
// exhausting memory or the stack (copying and printing a JSON value recurse once per level), and
// an object of many keys is read in linear time.
namespace BoundedJson {

// True when a text is larger or nests deeper than the limits (counted on its brackets, without
// decoding it): for readers that keep a text as it is unless it is out of bounds.
bool textTooLargeOrDeep(std::string_view text);

// The decoded text; null when it is not JSON, too large or nested too deeply.
std::optional<Json> parse(std::string_view text);
std::optional<Json> parse(const QString& text);
// A null text reads as null.
std::optional<Json> parseText(const std::optional<QString>& text);
// A JSON text decoded as above; any other value as it is.
std::optional<Json> decodeIfText(const Json& value);
// The same without copying a value that is no text: points at the value itself, or at the
// decoded text kept in `storage`; null when a text does not decode.
const Json* viewIfText(const Json& value, std::optional<Json>& storage);
// True when the value nests arrays and objects more than maxDepth levels (checked without
// recursion).
bool deeperThan(const Json& value, int maxDepth);

// Appends a key that the object does not hold yet, without looking for it first (the writers
// know their keys are distinct).
void putNew(Json& object, const char* key, Json&& value);

// The compact JSON text of a value (invalid UTF-8 replaced, never thrown).
QString dumpText(const Json& value);

std::string toStd(const QString& text);
QString fromStd(const std::string& text);

}  // namespace BoundedJson
