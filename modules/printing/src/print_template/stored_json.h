#pragma once

#include <QString>
#include <optional>

#include "common/json.h"

// Templates arrive from the server and other devices: their JSON is parsed within a size and a
// depth limit (a hostile text must neither exhaust memory nor the stack); anything beyond the
// limits reads as unparseable, like any other broken text.
namespace StoredJson {
inline constexpr qsizetype kMaxTextBytes = 1 << 20;
inline constexpr int kMaxDepth = 16;
std::optional<Json> parse(const QString& text);
}  // namespace StoredJson
