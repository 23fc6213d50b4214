#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The tolerant readers and null-writing writers that the e-invoice records share: a missing key,
// JSON null and the text "null" are all absent; a nested record may come as an object or as the
// JSON text of one, and an empty object counts as absent.
namespace EInvoiceJson {

bool has(const Json& map, const char* key);
std::optional<QString> text(const Json& map, const char* key);
// Integers accept reals (truncated), booleans and numeric texts ("00012" is 12).
std::optional<std::int64_t> integer(const Json& map, const char* key);
std::optional<double> real(const Json& map, const char* key);
// true, "true", 1, "1" / false, "false", 0, "0"; anything else absent.
std::optional<bool> boolean(const Json& map, const char* key);
std::optional<Json> object(const Json& map, const char* key);

void put(Json& json, const char* key, const std::optional<QString>& value);
void put(Json& json, const char* key, const std::optional<std::int64_t>& value);
void put(Json& json, const char* key, const std::optional<bool>& value);

}  // namespace EInvoiceJson
