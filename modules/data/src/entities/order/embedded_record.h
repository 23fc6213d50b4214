#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/json.h"

// The JSON records and lists that an order keeps in text fields (bill information, payment
// lines, discounts, tips, commissions, delivery). Reading is tolerant; writing refuses to replace
// a text that holds something unreadable, so a broken text is never silently dropped.
namespace EmbeddedRecord {

enum class State {
    Empty,       // null, blank, JSON null, or an empty container of the other kind
    Readable,    // the expected kind
    Unreadable,  // anything else: not JSON, too large or deep, another kind with content
};

struct Parsed {
    State state = State::Empty;
    Json value;  // the object or array when readable
};

Parsed parseObject(const std::optional<QString>& text);
Parsed parseArray(const std::optional<QString>& text);

// The object (empty when the text is empty); EmbeddedRecordError for an unreadable text.
Json objectForWrite(const std::optional<QString>& text, const char* what);
Json arrayForWrite(const std::optional<QString>& text, const char* what);

// The elements of a list that are objects, or texts holding one; other elements are skipped
// one by one, so a single broken element does not hide the others.
std::vector<Json> objectElements(const Json& list);

// A value as the tolerant readers may take it: a text too large or too deep to decode safely
// reads as null.
const Json& safeValue(const Json& value);

// The value under a key of an object, null when missing.
const Json& valueAt(const Json& object, const char* key);

}  // namespace EmbeddedRecord
