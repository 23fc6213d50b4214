#include "data/login/login_repository.h"

#include "common/utils/parse_utils.h"
#include "data/entities/device/device.h"
#include "data/entities/device/shop_device.h"
#include "data/entities/user/user.h"
#include "data/login/login_local.h"
#include "data/login/login_remote.h"
#include "network/api_response.h"
#include "network/http_headers.h"
#include "network/models/device_log_response.h"
#include "network/models/login_device_response.h"
#include "network/models/login_response.h"
#include "network/models/login_system_response.h"
#include "network/models/user_role_response.h"

#include <QCoro/QCoroTask>

LoginRepositoryImpl::LoginRepositoryImpl(std::shared_ptr<LoginRemote> remote,
                                         std::shared_ptr<LoginLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<LoginSystemResponse> LoginRepositoryImpl::userLogin(Json body) {
    const ApiResponse answer = co_await remote_->userLogin(std::move(body));
    co_return LoginSystemResponse::fromJson(answer.data);
}

QCoro::Task<LoginResponse> LoginRepositoryImpl::login(Json body) {
    const ApiResponse answer = co_await remote_->login(std::move(body));
    co_return LoginResponse::fromJson(answer.data);
}

QCoro::Task<int64_t> LoginRepositoryImpl::logout(Json body) {
    const ApiResponse answer = co_await remote_->logout(std::move(body));
    co_return answer.errorCode;
}

QCoro::Task<bool> LoginRepositoryImpl::checkLastDeviceUsed(Json body, HttpHeaders headers) {
    const ApiResponse answer = co_await remote_->checkLastDeviceUsed(std::move(body),
                                                                      std::move(headers));
    if (!answer.data.is_object() || !answer.data.contains("require_logout")) co_return false;
    co_return ParseUtils::getBool(answer.data["require_logout"]).value_or(false);
}

QCoro::Task<QList<UserRoleResponse>> LoginRepositoryImpl::getUserPermission(Json query) {
    const ApiResponse answer = co_await remote_->getUserPermission(std::move(query));
    co_return ParseUtils::getList(answer.data, &UserRoleResponse::fromJson)
        .value_or(QList<UserRoleResponse>{});
}

QCoro::Task<void> LoginRepositoryImpl::updatePushId(Json body) {
    co_await remote_->updatePushId(std::move(body));
}

QCoro::Task<void> LoginRepositoryImpl::forgotPassword(Json body) {
    co_await remote_->forgotPassword(std::move(body));
}

std::optional<User> LoginRepositoryImpl::getUser() {
    return local_->getUser();
}

int64_t LoginRepositoryImpl::saveUser(const User& user) {
    return local_->saveUser(user);
}

void LoginRepositoryImpl::clearUser() {
    local_->clearUser();
}

void LoginRepositoryImpl::forgetToken() {
    local_->forgetToken();
}

QCoro::Task<LoginDeviceResponse> LoginRepositoryImpl::deviceLogin(Json body) {
    const ApiResponse answer = co_await remote_->deviceLogin(std::move(body));
    co_return LoginDeviceResponse::fromJson(answer.data);
}

QCoro::Task<LoginDeviceResponse> LoginRepositoryImpl::deviceLoginAuthen(Json body) {
    const ApiResponse answer = co_await remote_->deviceLoginAuthen(std::move(body));
    co_return LoginDeviceResponse::fromJson(answer.data);
}

QCoro::Task<LoginSystemResponse> LoginRepositoryImpl::confirmAuthen(Json body) {
    const ApiResponse answer = co_await remote_->confirmAuthen(std::move(body));
    co_return LoginSystemResponse::fromJson(answer.data);
}

QCoro::Task<QList<DeviceLogResponse>> LoginRepositoryImpl::getLoginDeviceHistory(Json body) {
    const ApiResponse answer = co_await remote_->getLoginDeviceHistory(std::move(body));
    co_return ParseUtils::getList(answer.data, &DeviceLogResponse::fromJson)
        .value_or(QList<DeviceLogResponse>{});
}

std::optional<Device> LoginRepositoryImpl::getLoginDevice() {
    return local_->getLoginDevice();
}

std::optional<Device> LoginRepositoryImpl::getMasterDevice() {
    return local_->getMasterDevice();
}

int64_t LoginRepositoryImpl::saveDevice(const Device& device) {
    return local_->saveDevice(device);
}

int64_t LoginRepositoryImpl::replaceLoginDevice(const Device& device) {
    return local_->replaceLoginDevice(device);
}

void LoginRepositoryImpl::clearLoginDevice() {
    local_->clearLoginDevice();
}

void LoginRepositoryImpl::clearMasterDevice() {
    local_->clearMasterDevice();
}

void LoginRepositoryImpl::clearDevice() {
    local_->clearDevice();
}

store::BoxNotifier* LoginRepositoryImpl::deviceChanges() {
    return local_->deviceChanges();
}

std::optional<ShopDevice> LoginRepositoryImpl::findShopDeviceByCode(const QString& code) {
    return local_->findShopDeviceByCode(code);
}
