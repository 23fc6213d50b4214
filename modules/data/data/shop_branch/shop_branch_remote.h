#pragma once

#include <functional>

#include "common/json.h"

struct ApiResponse;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// The branch and agency calls of the cloud service (system family, all POST). Failures are
// thrown by the API client as ErrorHandler and pass on.
class ShopBranchRemote {
public:
    virtual ~ShopBranchRemote() = default;

    // "/api/getAllShopBranch" with only the general body ("shop_id", "locale").
    virtual QCoro::Task<ApiResponse> getAllShopBranch() = 0;
    // "/api/getAgencyById" with the general body under the map, whose keys win.
    virtual QCoro::Task<ApiResponse> getAgencyById(Json map) = 0;
    // "/api/updateAgency" with the body exactly as given.
    virtual QCoro::Task<ApiResponse> updateAgency(Json body) = 0;
};

class ShopBranchRemoteImpl : public ShopBranchRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    // The shared client unless another is given (tests).
    explicit ShopBranchRemoteImpl(ClientSource client = {});

    QCoro::Task<ApiResponse> getAllShopBranch() override;
    QCoro::Task<ApiResponse> getAgencyById(Json map) override;
    QCoro::Task<ApiResponse> updateAgency(Json body) override;

private:
    RestApiClient& client() const;
    ClientSource client_;
};
