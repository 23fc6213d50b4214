#pragma once

#include <vector>

#include "common/json.h"

// Test data for the order entities: the key sequence of each JSON map (the order of the
// published forms) with the kind of each value, and fixtures that give every key a value other
// than its default.
namespace order_fixture {

enum class K {
    string,
    integer,
    real,
    date,
    json,
    boolean,
    mergedids,
    lines,
    kitchen,
    tags,
    options,
    combo
};

struct KeyKind {
    const char* key;
    K kind;
};

const std::vector<KeyKind>& orderKeys();       // the 135 keys of the order map
const std::vector<KeyKind>& lineKeys();        // the 107 keys of the line map
const std::vector<const char*>& optionKeys();  // the keys of an option map

// A line map with every key set; `seed` varies the values, `children` fills "combo_child".
Json line(const char* localId, const char* orderId, int seed, const Json& children = Json::array(),
          const char* parentId = nullptr);
// An option map with every key set, with one nested option when `nested` is true.
Json option(const char* localId, int seed, bool nested);
// The order map with every key set: two parent lines, and a combo line whose combo child has
// a combo child of its own and nested options.
Json order();
// The keys of a JSON object, in order.
std::vector<std::string> keysOf(const Json& object);

}  // namespace order_fixture
