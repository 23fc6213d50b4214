#pragma once

#include "common/json.h"
#include "common/sync/sync_data_type.h"

#include <QString>

#include <functional>
#include <optional>

class RestApiClient;
namespace QCoro {
template <typename T>
class Task;
}

// Telling the shop's other devices that master data changed: the server is asked
// ("/api/pushSyncDataByType") to send them a sync notification of the kind. Nobody waits for
// it and its outcome does not matter to the edit that was saved.
namespace SyncChangePush {

// The body sent under the general body: {"push_type": the kind's id, "all_shop": 0,
// "not_push_for_id": this device's push token or null}, so the sender is not notified itself.
Json body(SyncDataType type, const std::optional<QString>& pushToken = std::nullopt);
// Where this device's push token comes from (the push service, once it runs); none by default.
using PushTokenSource = std::function<QCoro::Task<std::optional<QString>>()>;
void setPushTokenSource(PushTokenSource source);
// This device's push token as the source gives it; none without a source.
QCoro::Task<std::optional<QString>> pushToken();
// Sends it without waiting; a failure is logged, never raised.
void push(SyncDataType type);
// The change signal a use case takes, bound to `type`. `client` is the shared client unless
// given.
std::function<void()> signalFor(SyncDataType type,
                                std::function<RestApiClient&()> client = {});

}  // namespace SyncChangePush
