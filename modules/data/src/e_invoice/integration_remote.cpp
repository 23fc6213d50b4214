#include "data/e_invoice/integration_remote.h"

#include <QCoro/QCoroTask>

#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

namespace {
const QString kIntegrationsPath = QStringLiteral("/api/integrations");
}  // namespace

IntegrationRemoteImpl::IntegrationRemoteImpl(ClientSource client) : client_(std::move(client)) {}

RestApiClient& IntegrationRemoteImpl::client() const {
    return client_ ? client_() : RestApiClient::instance();
}

QCoro::Task<ApiResponse> IntegrationRemoteImpl::getListIntegration(Json query) {
    InvokeArgs args;
    args.queryParameters = RequestPayloadExtensions::withGeneralParams(query);
    co_return co_await client().invoke(kIntegrationsPath, RequestType::get, std::move(args));
}

QCoro::Task<ApiResponse> IntegrationRemoteImpl::getListIntegrationByPartnerKey(QString validationKey,
                                                                               Json query) {
    InvokeArgs args;
    if (query.is_object()) query.erase("validation_key");
    args.queryParameters = RequestPayloadExtensions::withGeneralParams(query);
    args.headers.set(QStringLiteral("X-Validation-Key"), validationKey.toStdString());
    co_return co_await client().invoke(kIntegrationsPath, RequestType::get, std::move(args));
}

QCoro::Task<ApiResponse> IntegrationRemoteImpl::registerIntegration(Json body) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(body));
    co_return co_await client().invoke(kIntegrationsPath + QStringLiteral("/register"),
                                       RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> IntegrationRemoteImpl::updateIntegration(std::int64_t externalAppIdentifyId,
                                                                  Json body) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(body));
    co_return co_await client().invoke(kIntegrationsPath + QLatin1Char('/') +
                                           QString::number(externalAppIdentifyId),
                                       RequestType::patch, std::move(args));
}

QCoro::Task<ApiResponse> IntegrationRemoteImpl::unregisterIntegration(std::int64_t externalAppIdentifyId) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(
        Json{{"external_app_identify_id", externalAppIdentifyId}}));
    co_return co_await client().invoke(kIntegrationsPath + QStringLiteral("/unregister"),
                                       RequestType::post, std::move(args));
}
