#include "domain/sync_change_push.h"

#include "common/enums/enum_table.h"
#include "common/services/log_utils.h"
#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {

QCoro::Task<void> syncChangeSend(SyncDataType type, std::function<RestApiClient&()> client) {
    try {
        InvokeArgs args;
        args.requestBody =
            RequestBody(RequestPayloadExtensions::withGeneralBody(SyncChangePush::body(type)));
        RestApiClient& target = client ? client() : RestApiClient::instance();
        co_await target.invoke(QStringLiteral("/api/pushSyncDataByType"), RequestType::post,
                               std::move(args));
    } catch (...) {
        Log::e(QStringLiteral("The sync notification to the other devices failed"));
    }
}

}  // namespace

Json SyncChangePush::body(SyncDataType type) {
    return Json{{"push_type", enumId(type)}, {"all_shop", 0}};
}

void SyncChangePush::push(SyncDataType type) {
    runGuarded(syncChangeSend(type, {}), "SyncChangePush.push");
}

std::function<void()> SyncChangePush::signalFor(SyncDataType type,
                                                std::function<RestApiClient&()> client) {
    return [type, client = std::move(client)] {
        runGuarded(syncChangeSend(type, client), "SyncChangePush.push");
    };
}
