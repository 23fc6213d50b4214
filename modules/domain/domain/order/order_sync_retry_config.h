#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "common/json.h"

// How long uploads pause after consecutive server-class failures: 30 s after the first, then
// 60 s, 300 s, 600 s and 900 s for the fifth and every later one. A busy or failing server gets
// room to recover instead of a retry every second from every till.
struct OrderSyncRetryConfig {
    // The step of `count` failures in a row; counts past the table take its last step, no count
    // (or one below 1) none.
    static std::chrono::seconds getDelay(std::optional<std::int64_t> count);
    // {"1": 30, "2": 60, "3": 300, "4": 600, "5": 900}
    static Json toJson();
};
