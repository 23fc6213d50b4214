#include "data/request_payload_extensions.h"
#include "data/system/system_repository.h"
#include "network/api_response.h"
#include "network/api_type.h"
#include "network/request_type.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

QCoro::Task<ApiResponse> SystemRemoteImpl::deactiveAccount(Json map) {
    InvokeArgs args;
    args.apiType = ApiType::custom;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    // The address travels with this call: other users of the custom family keep theirs.
    QString address = client().baseUrl();
    while (address.endsWith(QLatin1Char('/'))) address.chop(1);
    co_return co_await client().invoke(address + QStringLiteral("/api/system/deactiveAccount"),
                                       RequestType::post, std::move(args));
}

QCoro::Task<void> SystemRepositoryImpl::deactiveAccount(Json map) {
    co_await remote_->deactiveAccount(std::move(map));
}
