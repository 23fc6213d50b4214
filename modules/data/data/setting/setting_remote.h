#pragma once

#include <QString>

#include <functional>

#include "common/json.h"

#include <cstdint>
#include <optional>

struct ApiResponse;
class RestApiClient;
enum class ApiType;
enum class RequestType;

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

    // GET "/api/account-options" with the map as the query, unchanged.
    virtual QCoro::Task<ApiResponse> getAccountOptions(Json query) = 0;
    // POST "/api/account-options" with the map as the body, unchanged.
    virtual QCoro::Task<ApiResponse> updateAccountOptions(Json body) = 0;

    // Second system family, general query: GET "/api/sale-channels/<id>".
    virtual QCoro::Task<ApiResponse> getSaleChannelById(int64_t channelId, Json query) = 0;
    // Second system family, general body: POST "/api/sale-channels", PATCH
    // "/api/sale-channels/<id>", POST "/api/sale-channels/<id>/hide".
    virtual QCoro::Task<ApiResponse> createSaleChannel(Json body) = 0;
    virtual QCoro::Task<ApiResponse> updateSaleChannel(int64_t channelId, Json body) = 0;
    virtual QCoro::Task<ApiResponse> hideSaleChannel(int64_t channelId, Json body) = 0;

    // GET "/api/menu-group" and GET "/api/menus/<id>", general query.
    virtual QCoro::Task<ApiResponse> getMenuGroups(Json query) = 0;
    virtual QCoro::Task<ApiResponse> getMenuById(int64_t menuId, Json query) = 0;
    // POST "/api/menus" and PATCH "/api/menus/<id>" with the body unchanged.
    virtual QCoro::Task<ApiResponse> createMenu(Json body) = 0;
    virtual QCoro::Task<ApiResponse> updateMenu(int64_t menuId, Json body) = 0;
    // DELETE "/api/menus/<id>" with the query unchanged.
    virtual QCoro::Task<ApiResponse> deleteMenu(int64_t menuId, Json query) = 0;

    // GET "<address>/api/get-currency-units" on the custom family, with the query and the one
    // header given. The family's shared settings are left alone: the header travels with this
    // call only.
    virtual QCoro::Task<ApiResponse> getCurrencyUnits(QString address, QString authorization,
                                                      Json query) = 0;

    // GET "/api/e-invoice/setting", general query; GET "/api/sem/balance", query unchanged.
    virtual QCoro::Task<ApiResponse> getEInvoiceSetting(Json query) = 0;
    virtual QCoro::Task<ApiResponse> getEInvoiceBalance(Json query) = 0;
    // "/api/ewalletSettings": POST (body), PUT ".../<id>" (body), DELETE ".../<id>" (query),
    // GET with the map as the body. The caller's maps are sent unchanged.
    virtual QCoro::Task<ApiResponse> createWalletSetting(Json body) = 0;
    virtual QCoro::Task<ApiResponse> updateWalletSetting(int64_t settingId, Json body) = 0;
    virtual QCoro::Task<ApiResponse> deleteWalletSetting(int64_t settingId, Json query) = 0;
    virtual QCoro::Task<ApiResponse> getListWalletSetting(Json body) = 0;
    // GET "/api/shopWorkingHours", general query.
    virtual QCoro::Task<ApiResponse> getShopWorkingHours(Json query) = 0;

    // --- the account page and the shop-data wipe: POST on the system family, the body as given
    // "/api/getAccountDetail", "/api/getAccountByPasswordOrPincode", "/api/orders/purge",
    // "/api/softDeleteAllShopData", "/api/sendMailOTP", "/api/sendOTP".
    virtual QCoro::Task<ApiResponse> getAccountDetail(Json body) = 0;
    virtual QCoro::Task<ApiResponse> getAccountByPasswordOrPincode(Json body) = 0;
    virtual QCoro::Task<ApiResponse> deleteOrderDataServer(Json body) = 0;
    virtual QCoro::Task<ApiResponse> softDeleteAllShopData(Json body) = 0;
    virtual QCoro::Task<ApiResponse> sendMailOTP(Json body) = 0;
    virtual QCoro::Task<ApiResponse> sendOTP(Json body) = 0;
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
    QCoro::Task<ApiResponse> getAccountOptions(Json query) override;
    QCoro::Task<ApiResponse> updateAccountOptions(Json body) override;
    QCoro::Task<ApiResponse> getSaleChannelById(int64_t channelId, Json query) override;
    QCoro::Task<ApiResponse> createSaleChannel(Json body) override;
    QCoro::Task<ApiResponse> updateSaleChannel(int64_t channelId, Json body) override;
    QCoro::Task<ApiResponse> hideSaleChannel(int64_t channelId, Json body) override;
    QCoro::Task<ApiResponse> getMenuGroups(Json query) override;
    QCoro::Task<ApiResponse> getMenuById(int64_t menuId, Json query) override;
    QCoro::Task<ApiResponse> createMenu(Json body) override;
    QCoro::Task<ApiResponse> updateMenu(int64_t menuId, Json body) override;
    QCoro::Task<ApiResponse> deleteMenu(int64_t menuId, Json query) override;
    QCoro::Task<ApiResponse> getCurrencyUnits(QString address, QString authorization,
                                              Json query) override;
    QCoro::Task<ApiResponse> getEInvoiceSetting(Json query) override;
    QCoro::Task<ApiResponse> getEInvoiceBalance(Json query) override;
    QCoro::Task<ApiResponse> createWalletSetting(Json body) override;
    QCoro::Task<ApiResponse> updateWalletSetting(int64_t settingId, Json body) override;
    QCoro::Task<ApiResponse> deleteWalletSetting(int64_t settingId, Json query) override;
    QCoro::Task<ApiResponse> getListWalletSetting(Json body) override;
    QCoro::Task<ApiResponse> getShopWorkingHours(Json query) override;
    QCoro::Task<ApiResponse> getAccountDetail(Json body) override;
    QCoro::Task<ApiResponse> getAccountByPasswordOrPincode(Json body) override;
    QCoro::Task<ApiResponse> deleteOrderDataServer(Json body) override;
    QCoro::Task<ApiResponse> softDeleteAllShopData(Json body) override;
    QCoro::Task<ApiResponse> sendMailOTP(Json body) override;
    QCoro::Task<ApiResponse> sendOTP(Json body) override;

private:
    QCoro::Task<ApiResponse> send(QString path, RequestType method, ApiType family, Json query,
                                  std::optional<Json> body);

    RestApiClient& client() const;
    ClientSource client_;
};
