#pragma once

#include "common/json.h"
#include "common/sync/sync_data_type.h"

#include <functional>

class RestApiClient;

// Telling the shop's other devices that master data changed: the server is asked
// ("/api/pushSyncDataByType") to send them a sync notification of the kind. Nobody waits for
// it and its outcome does not matter to the edit that was saved.
namespace SyncChangePush {

// The body sent: {"push_type": the kind's id, "all_shop": 0} under the general body.
Json body(SyncDataType type);
// Sends it without waiting; a failure is logged, never raised.
void push(SyncDataType type);
// The change signal a use case takes, bound to `type`. `client` is the shared client unless
// given.
std::function<void()> signalFor(SyncDataType type,
                                std::function<RestApiClient&()> client = {});

}  // namespace SyncChangePush
