#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "common/json.h"

struct ApiResponse;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// The shop's partner links on the cloud service ("/api/integrations"). Failures are thrown by
// the API client and pass on.
class IntegrationRemote {
public:
    virtual ~IntegrationRemote() = default;
    // GET with the general query under the map.
    virtual QCoro::Task<ApiResponse> getListIntegration(Json query) = 0;
    // The same list, looked up by the provider's validation code. The code is an access secret:
    // it travels in the "X-Validation-Key" header, never in the address that proxies and logs
    // keep.
    virtual QCoro::Task<ApiResponse> getListIntegrationByPartnerKey(QString validationKey,
                                                                    Json query) = 0;
    virtual QCoro::Task<ApiResponse> registerIntegration(Json body) = 0;
    virtual QCoro::Task<ApiResponse> updateIntegration(std::int64_t externalAppIdentifyId,
                                                       Json body) = 0;
    virtual QCoro::Task<ApiResponse> unregisterIntegration(std::int64_t externalAppIdentifyId) = 0;
};

class IntegrationRemoteImpl : public IntegrationRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit IntegrationRemoteImpl(ClientSource client = {});

    QCoro::Task<ApiResponse> getListIntegration(Json query) override;
    QCoro::Task<ApiResponse> getListIntegrationByPartnerKey(QString validationKey,
                                                            Json query) override;
    QCoro::Task<ApiResponse> registerIntegration(Json body) override;
    QCoro::Task<ApiResponse> updateIntegration(std::int64_t externalAppIdentifyId,
                                               Json body) override;
    QCoro::Task<ApiResponse> unregisterIntegration(std::int64_t externalAppIdentifyId) override;

private:
    RestApiClient& client() const;
    ClientSource client_;
};
