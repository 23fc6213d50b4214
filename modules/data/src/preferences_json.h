#pragma once

#include "common/json.h"

#include <QByteArray>

#include <optional>

// The one parse of a preferences document (the file and the JSON texts kept in it). A document
// larger, deeper or with more keys in one object than any real preferences file is refused like
// broken JSON: it would otherwise take seconds to minutes to read (keys are kept in order, so each
// new key is compared with the ones before) or overflow the stack when written back.
namespace PreferencesJson {

inline constexpr qsizetype kMaxBytes = 8 * 1024 * 1024;
inline constexpr int kMaxKeysPerObject = 5000;

// The decoded text, or nullopt when it is no JSON or beyond the bounds.
std::optional<Json> parse(const QByteArray& text);

}  // namespace PreferencesJson
