#include "domain/e_invoice/integration_use_case.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

#include "common/utils/parse_utils.h"
#include "data/e_invoice/integration_remote.h"
#include "network/api_response.h"

namespace {
QList<IntegrationDto> integrationListOf(const Json& data) {
    if (!data.is_array()) return {};
    return ParseUtils::getList(data, [](const Json& row) { return IntegrationDto::fromJson(row); })
        .value_or(QList<IntegrationDto>{});
}
}  // namespace

IntegrationUseCase::IntegrationUseCase(std::shared_ptr<IntegrationRemote> remote)
    : remote_(std::move(remote)) {}

QCoro::Task<QList<IntegrationDto>> IntegrationUseCase::getListIntegration(Json query) {
    const ApiResponse response = co_await remote_->getListIntegration(std::move(query));
    co_return integrationListOf(response.data);
}

QCoro::Task<QList<IntegrationDto>> IntegrationUseCase::getListIntegrationByPartnerKey(QString validationKey,
                                                                                    Json query) {
    const ApiResponse response =
        co_await remote_->getListIntegrationByPartnerKey(std::move(validationKey), std::move(query));
    co_return integrationListOf(response.data);
}

QCoro::Task<IntegrationDto> IntegrationUseCase::registerIntegration(Json body) {
    const ApiResponse response = co_await remote_->registerIntegration(std::move(body));
    if (!response.data.is_object()) throw std::invalid_argument("link answer: data is no object");
    co_return IntegrationDto::fromJson(response.data);
}

QCoro::Task<void> IntegrationUseCase::updateIntegration(std::int64_t externalAppIdentifyId, Json body) {
    co_await remote_->updateIntegration(externalAppIdentifyId, std::move(body));
}

QCoro::Task<void> IntegrationUseCase::unregisterIntegration(std::int64_t externalAppIdentifyId) {
    co_await remote_->unregisterIntegration(externalAppIdentifyId);
}
