#include "common/utils/parse_utils.h"
#include "data/request_payload_extensions.h"
#include "data/system/system_repository.h"
#include "network/api_response.h"
#include "network/api_type.h"
#include "network/request_type.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

namespace {

QCoro::Task<ApiResponse> directoryInvoke(RestApiClient& client, QString path, Json body) {
    InvokeArgs args;
    args.requestBody = RequestBody(std::move(body));
    co_return co_await client.invoke(path, RequestType::post, std::move(args));
}

Json objectOrEmpty(const Json& data) {
    return ParseUtils::getMap(data).value_or(Json::object());
}

}  // namespace

QCoro::Task<ApiResponse> SystemRemoteImpl::registerBidv(Json map) {
    return directoryInvoke(client(), QStringLiteral("/api/bidv/registerVA"),
                           RequestPayloadExtensions::withGeneralParams(map));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::confirmOTPBIDV(Json map) {
    return directoryInvoke(client(), QStringLiteral("/api/bidv/confirmVA"),
                           RequestPayloadExtensions::withGeneralParams(map));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::getListBank() {
    // "banks" is relative: without the closing slash the directory's version would be cut off.
    QString address = setting(kBankDirectorySetting);
    if (!address.endsWith(QLatin1Char('/'))) address += QLatin1Char('/');
    client().setBaseUrl(ApiType::custom, address);
    InvokeArgs args;
    args.apiType = ApiType::custom;
    co_return co_await client().invoke(QStringLiteral("banks"), RequestType::get, std::move(args));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::marketplaceConnect() {
    return directoryInvoke(client(), QStringLiteral("/api/marketplace/connect"),
                           RequestPayloadExtensions::withGeneralBody(Json::object()));
}

QCoro::Task<Json> SystemRepositoryImpl::registerBidv(Json map) {
    const ApiResponse answer = co_await remote_->registerBidv(std::move(map));
    co_return objectOrEmpty(answer.data);
}

QCoro::Task<Json> SystemRepositoryImpl::confirmOTPBIDV(Json map) {
    const ApiResponse answer = co_await remote_->confirmOTPBIDV(std::move(map));
    co_return objectOrEmpty(answer.data);
}

QCoro::Task<QList<Json>> SystemRepositoryImpl::getListBank() {
    const ApiResponse answer = co_await remote_->getListBank();
    if (!answer.data.is_array()) co_return QList<Json>{};
    co_return ParseUtils::getListMap(answer.data).value_or(QList<Json>{});
}

QCoro::Task<Json> SystemRepositoryImpl::marketplaceConnect() {
    const ApiResponse answer = co_await remote_->marketplaceConnect();
    if (!answer.data.is_object()) {
        throw std::runtime_error("The marketplace answered without a connection");
    }
    co_return answer.data;
}
