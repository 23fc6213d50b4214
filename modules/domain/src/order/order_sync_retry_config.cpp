#include "domain/order/order_sync_retry_config.h"

#include <array>
#include <string>

namespace {

constexpr std::array<std::pair<std::int64_t, std::int64_t>, 5> kOrderSyncRetrySteps = {{
    {1, 30}, {2, 60}, {3, 300}, {4, 600}, {5, 900},
}};

}  // namespace

std::chrono::seconds OrderSyncRetryConfig::getDelay(std::optional<std::int64_t> count) {
    if (!count || *count < 1) return std::chrono::seconds(0);
    for (const auto& [steps, seconds] : kOrderSyncRetrySteps) {
        if (steps == *count) return std::chrono::seconds(seconds);
    }
    return std::chrono::seconds(kOrderSyncRetrySteps.back().second);
}

Json OrderSyncRetryConfig::toJson() {
    Json table = Json::object();
    for (const auto& [steps, seconds] : kOrderSyncRetrySteps) table[std::to_string(steps)] = seconds;
    return table;
}
