#pragma once

#include <nlohmann/json.hpp>

// The one JSON type of the code base: keeps key order and keeps integers apart from doubles,
// so what is read is written back the same way.
using Json = nlohmann::ordered_json;
