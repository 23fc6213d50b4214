#pragma once

#include <functional>

#include "common/json.h"

struct ApiResponse;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// The shop-options calls of the cloud service (system family). Failures are thrown by the API
// client as ErrorHandler and pass on.
class SettingRemote {
public:
    virtual ~SettingRemote() = default;

    // POST "/api/getShopOption" with the map as query parameters and no body.
    virtual QCoro::Task<ApiResponse> getShopOption(Json query) = 0;
    // POST "/api/getShopOption" with the map as the body, unchanged.
    virtual QCoro::Task<ApiResponse> getShopOptionSelection(Json body) = 0;
    // POST "/api/updateShopOption" with the general body ("shop_id", "locale") under the
    // changes, whose own keys win.
    virtual QCoro::Task<ApiResponse> updateShopOption(Json changes) = 0;
    // GET "/api/sale-channels" (second system family) with the general query under the map.
    virtual QCoro::Task<ApiResponse> getAllSaleChannel(Json query) = 0;
    // GET "/api/menus" with the general query under the map.
    virtual QCoro::Task<ApiResponse> getMenus(Json query) = 0;
};

class SettingRemoteImpl : public SettingRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    // The shared client unless another is given (tests).
    explicit SettingRemoteImpl(ClientSource client = {});

    QCoro::Task<ApiResponse> getShopOption(Json query) override;
    QCoro::Task<ApiResponse> getShopOptionSelection(Json body) override;
    QCoro::Task<ApiResponse> updateShopOption(Json changes) override;
    QCoro::Task<ApiResponse> getAllSaleChannel(Json query) override;
    QCoro::Task<ApiResponse> getMenus(Json query) override;

private:
    RestApiClient& client() const;
    ClientSource client_;
};
