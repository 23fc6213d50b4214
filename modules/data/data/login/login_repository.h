#pragma once

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

#include "common/json.h"

struct User;
struct Device;
struct ShopDevice;
struct LoginDeviceResponse;
struct DeviceLogResponse;
namespace store {
class BoxNotifier;
}
class QString;
struct ApiResponse;
struct LoginSystemResponse;
struct LoginResponse;
struct UserRoleResponse;
class HttpHeaders;
class LoginLocal;
class LoginRemote;

namespace QCoro {
template <typename T>
class Task;
}

// The sign-in data's store and server calls; answers come back read into their models.
class LoginRepository {
public:
    virtual ~LoginRepository() = default;

    virtual QCoro::Task<LoginSystemResponse> userLogin(Json body) = 0;
    virtual QCoro::Task<LoginResponse> login(Json body) = 0;
    // The envelope's error code.
    virtual QCoro::Task<int64_t> logout(Json body) = 0;
    // The answer's "require_logout" (false when absent).
    virtual QCoro::Task<bool> checkLastDeviceUsed(Json body, HttpHeaders headers) = 0;
    // The list read tolerantly (empty when nothing reads).
    virtual QCoro::Task<QList<UserRoleResponse>> getUserPermission(Json query) = 0;
    virtual QCoro::Task<void> updatePushId(Json body) = 0;
    virtual QCoro::Task<void> forgotPassword(Json body) = 0;

    virtual std::optional<User> getUser() = 0;
    virtual int64_t saveUser(const User& user) = 0;
    virtual void clearUser() = 0;
    virtual void forgetToken() = 0;

    // Device sign-in and device records.
    virtual QCoro::Task<LoginDeviceResponse> deviceLogin(Json body) = 0;
    virtual QCoro::Task<LoginDeviceResponse> deviceLoginAuthen(Json body) = 0;
    virtual QCoro::Task<LoginSystemResponse> confirmAuthen(Json body) = 0;
    // The list read tolerantly (empty when nothing reads).
    virtual QCoro::Task<QList<DeviceLogResponse>> getLoginDeviceHistory(Json body) = 0;
    virtual std::optional<Device> getLoginDevice() = 0;
    virtual std::optional<Device> getMasterDevice() = 0;
    virtual int64_t saveDevice(const Device& device) = 0;
    virtual int64_t replaceLoginDevice(const Device& device) = 0;
    virtual void clearLoginDevice() = 0;
    virtual void clearMasterDevice() = 0;
    virtual void clearDevice() = 0;
    virtual store::BoxNotifier* deviceChanges() = 0;
    virtual std::optional<ShopDevice> findShopDeviceByCode(const QString& code) = 0;
};

class LoginRepositoryImpl : public LoginRepository {
public:
    LoginRepositoryImpl(std::shared_ptr<LoginRemote> remote, std::shared_ptr<LoginLocal> local);

    QCoro::Task<LoginSystemResponse> userLogin(Json body) override;
    QCoro::Task<LoginResponse> login(Json body) override;
    QCoro::Task<int64_t> logout(Json body) override;
    QCoro::Task<bool> checkLastDeviceUsed(Json body, HttpHeaders headers) override;
    QCoro::Task<QList<UserRoleResponse>> getUserPermission(Json query) override;
    QCoro::Task<void> updatePushId(Json body) override;
    QCoro::Task<void> forgotPassword(Json body) override;

    std::optional<User> getUser() override;
    int64_t saveUser(const User& user) override;
    void clearUser() override;
    void forgetToken() override;

    QCoro::Task<LoginDeviceResponse> deviceLogin(Json body) override;
    QCoro::Task<LoginDeviceResponse> deviceLoginAuthen(Json body) override;
    QCoro::Task<LoginSystemResponse> confirmAuthen(Json body) override;
    QCoro::Task<QList<DeviceLogResponse>> getLoginDeviceHistory(Json body) override;
    std::optional<Device> getLoginDevice() override;
    std::optional<Device> getMasterDevice() override;
    int64_t saveDevice(const Device& device) override;
    int64_t replaceLoginDevice(const Device& device) override;
    void clearLoginDevice() override;
    void clearMasterDevice() override;
    void clearDevice() override;
    store::BoxNotifier* deviceChanges() override;
    std::optional<ShopDevice> findShopDeviceByCode(const QString& code) override;

private:
    std::shared_ptr<LoginRemote> remote_;
    std::shared_ptr<LoginLocal> local_;
};
