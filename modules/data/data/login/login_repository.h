#pragma once

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

#include "common/json.h"

struct User;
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

private:
    std::shared_ptr<LoginRemote> remote_;
    std::shared_ptr<LoginLocal> local_;
};
