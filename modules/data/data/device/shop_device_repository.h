#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/base_param.h"

struct ApiResponse;
struct Device;
struct ShopDevice;
class AppDatabase;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// Registering or changing a shop device. Only the fields the caller sets are sent, besides
// "engine_type" 0 and this installation's "device_id" ("" without one). The port in particular
// is sent only when given: the cashier's device-link port is its own setting, and an edit of the
// name or the order-code settings must not move it back to the default.
class ShopDeviceParams : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;

    std::optional<QString> name;
    std::optional<std::int64_t> deviceType;
    std::optional<QString> deviceCode;
    std::int64_t engineType = 0;
    std::optional<std::int64_t> kdsNotiType;
    std::optional<QString> serialNumber;
    std::optional<QString> orderCodeSetting;
    std::optional<QString> ipAddress;
    std::optional<std::int64_t> port;

    // The port a new cashier device listens on for the device link.
    static constexpr std::int64_t kDefaultLinkPort = 6688;
    // This installation's identifier as sent ("device_id"); AppInfo's by default.
    static void setAppDeviceIdSource(std::function<std::optional<QString>()> source);
};

// The device calls of the cloud service (system family). GET, POST and PATCH carry the general
// body under the map; DELETE sends the map as query parameters and no body.
class ShopDeviceRemote {
public:
    virtual ~ShopDeviceRemote() = default;
    virtual QCoro::Task<ApiResponse> getAllShopDevice(Json map) = 0;
    virtual QCoro::Task<ApiResponse> registerDevice(Json map) = 0;
    virtual QCoro::Task<ApiResponse> updateDevice(Json map, std::int64_t deviceId) = 0;
    virtual QCoro::Task<ApiResponse> removeDevice(Json query, std::int64_t deviceId) = 0;
    virtual QCoro::Task<ApiResponse> getDeviceOptions(Json map) = 0;
    virtual QCoro::Task<ApiResponse> updateDeviceOptions(Json map) = 0;
};

class ShopDeviceRemoteImpl : public ShopDeviceRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit ShopDeviceRemoteImpl(ClientSource client = {});
    QCoro::Task<ApiResponse> getAllShopDevice(Json map) override;
    QCoro::Task<ApiResponse> registerDevice(Json map) override;
    QCoro::Task<ApiResponse> updateDevice(Json map, std::int64_t deviceId) override;
    QCoro::Task<ApiResponse> removeDevice(Json query, std::int64_t deviceId) override;
    QCoro::Task<ApiResponse> getDeviceOptions(Json map) override;
    QCoro::Task<ApiResponse> updateDeviceOptions(Json map) override;

private:
    RestApiClient& client() const;
    ClientSource client_;
};

// The shop's device list and this installation's device records.
class ShopDeviceLocal {
public:
    virtual ~ShopDeviceLocal() = default;
    // Replaces the device list in one transaction.
    virtual void replaceShopDevices(std::vector<ShopDevice> devices) = 0;
    virtual void insertShopDevices(std::vector<ShopDevice> devices) = 0;
    virtual void removeAllShopDevices() = 0;
    virtual QList<ShopDevice> loadAllShopDevices() = 0;
    virtual QList<ShopDevice> loadShopDevicesByDeviceType(std::int64_t deviceType) = 0;
    // Exact, case-sensitive match.
    virtual std::optional<ShopDevice> loadShopDevicesByCode(const QString& code) = 0;

    virtual std::optional<Device> getLoginDevice() = 0;
    virtual std::optional<Device> getMasterDevice() = 0;
    // Makes `login` and `master` (each when given) the flagged rows in one transaction: the rows
    // that held a given flag lose it (a row left with no flag goes), and a new row keeps the
    // flags its stored row of the same device still has, so one device may stay both.
    virtual void replaceFlaggedDevices(std::optional<Device> login,
                                       std::optional<Device> master) = 0;
};

class ShopDeviceLocalImpl : public ShopDeviceLocal {
public:
    explicit ShopDeviceLocalImpl(std::shared_ptr<AppDatabase> database);
    void replaceShopDevices(std::vector<ShopDevice> devices) override;
    void insertShopDevices(std::vector<ShopDevice> devices) override;
    void removeAllShopDevices() override;
    QList<ShopDevice> loadAllShopDevices() override;
    QList<ShopDevice> loadShopDevicesByDeviceType(std::int64_t deviceType) override;
    std::optional<ShopDevice> loadShopDevicesByCode(const QString& code) override;
    std::optional<Device> getLoginDevice() override;
    std::optional<Device> getMasterDevice() override;
    void replaceFlaggedDevices(std::optional<Device> login, std::optional<Device> master) override;

private:
    std::shared_ptr<AppDatabase> database_;
};

class ShopDeviceRepository {
public:
    virtual ~ShopDeviceRepository() = default;
    // None when the answer's data is no list; an item that cannot be read is skipped.
    virtual QCoro::Task<std::optional<QList<ShopDevice>>> getAllShopDevice(Json map) = 0;
    // Throw ServerListFormatError when the data is no object, EntityFormatError when it lacks
    // a required key.
    virtual QCoro::Task<ShopDevice> registerDevice(Json map) = 0;
    virtual QCoro::Task<ShopDevice> updateDevice(Json map, std::int64_t deviceId) = 0;
    // Whether the answer carried data.
    virtual QCoro::Task<bool> removeDevice(Json query, std::int64_t deviceId) = 0;
    // The answer's data as an object; empty when it is none.
    virtual QCoro::Task<Json> getDeviceOptions(Json map) = 0;
    virtual QCoro::Task<bool> updateDeviceOptions(Json map) = 0;
    virtual std::shared_ptr<ShopDeviceLocal> local() = 0;
};

class ShopDeviceRepositoryImpl : public ShopDeviceRepository {
public:
    ShopDeviceRepositoryImpl(std::shared_ptr<ShopDeviceRemote> remote,
                             std::shared_ptr<ShopDeviceLocal> local);
    QCoro::Task<std::optional<QList<ShopDevice>>> getAllShopDevice(Json map) override;
    QCoro::Task<ShopDevice> registerDevice(Json map) override;
    QCoro::Task<ShopDevice> updateDevice(Json map, std::int64_t deviceId) override;
    QCoro::Task<bool> removeDevice(Json query, std::int64_t deviceId) override;
    QCoro::Task<Json> getDeviceOptions(Json map) override;
    QCoro::Task<bool> updateDeviceOptions(Json map) override;
    std::shared_ptr<ShopDeviceLocal> local() override { return local_; }

private:
    std::shared_ptr<ShopDeviceRemote> remote_;
    std::shared_ptr<ShopDeviceLocal> local_;
};
