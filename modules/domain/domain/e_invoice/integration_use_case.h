#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

#include "common/json.h"
#include "data/e_invoice/integration_dto.h"

class IntegrationRemote;

namespace QCoro {
template <typename T>
class Task;
}

// The shop's partner links: listing, finding a provider by its access code, linking, changing
// and unlinking. Failures of the call pass on to the caller.
class IntegrationUseCase {
public:
    explicit IntegrationUseCase(std::shared_ptr<IntegrationRemote> remote);

    // A data that is no list gives an empty list.
    QCoro::Task<QList<IntegrationDto>> getListIntegration(Json query);
    QCoro::Task<QList<IntegrationDto>> getListIntegrationByPartnerKey(QString validationKey, Json query);
    // Throws std::invalid_argument when the answer's data is no object.
    QCoro::Task<IntegrationDto> registerIntegration(Json body);
    QCoro::Task<void> updateIntegration(std::int64_t externalAppIdentifyId, Json body);
    QCoro::Task<void> unregisterIntegration(std::int64_t externalAppIdentifyId);

private:
    std::shared_ptr<IntegrationRemote> remote_;
};
