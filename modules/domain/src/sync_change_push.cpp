#include "domain/sync_change_push.h"

#include "common/enums/enum_table.h"
#include "common/services/log_utils.h"
#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {

SyncChangePush::PushTokenSource& syncChangePushTokenSource() {
    static SyncChangePush::PushTokenSource source;
    return source;
}

QCoro::Task<void> syncChangeSend(SyncDataType type, std::function<RestApiClient&()> client) {
    try {
        std::optional<QString> token;
        if (const SyncChangePush::PushTokenSource source = syncChangePushTokenSource()) {
            token = co_await source();
        }
        InvokeArgs args;
        args.requestBody = RequestBody(
            RequestPayloadExtensions::withGeneralBody(SyncChangePush::body(type, token)));
        RestApiClient& target = client ? client() : RestApiClient::instance();
        co_await target.invoke(QStringLiteral("/api/pushSyncDataByType"), RequestType::post,
                               std::move(args));
    } catch (...) {
        Log::e(QStringLiteral("The sync notification to the other devices failed"));
    }
}

}  // namespace

Json SyncChangePush::body(SyncDataType type, const std::optional<QString>& pushToken) {
    return Json{{"push_type", enumId(type)},
                {"all_shop", 0},
                {"not_push_for_id", pushToken ? Json(pushToken->toStdString()) : Json()}};
}

void SyncChangePush::setPushTokenSource(PushTokenSource source) {
    syncChangePushTokenSource() = std::move(source);
}

QCoro::Task<std::optional<QString>> SyncChangePush::pushToken() {
    if (const PushTokenSource source = syncChangePushTokenSource()) co_return co_await source();
    co_return std::nullopt;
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
