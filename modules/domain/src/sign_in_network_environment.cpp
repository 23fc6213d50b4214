#include "domain/sign_in_network_environment.h"

#include <QCoro/QCoroTask>

#include "common/di/service_locator.h"
#include "domain/login_use_case.h"
#include "network/models/login_response.h"

SignInNetworkEnvironment::SignInNetworkEnvironment(LoginUseCaseSource source)
    : source_(std::move(source)) {}

std::shared_ptr<LoginUseCase> SignInNetworkEnvironment::loginUseCase() const {
    if (source_) return source_();
    return ServiceLocator::instance().getOrNull<LoginUseCase>();
}

QCoro::Task<bool> SignInNetworkEnvironment::userLogin(Json user) {
    const std::shared_ptr<LoginUseCase> login = loginUseCase();
    if (!login) {
        qWarning("sign-in: the account sign-in is not registered yet");
        co_return false;
    }
    co_return (co_await login->userLoginOnline(std::move(user))).shop.has_value();
}

QCoro::Task<bool> SignInNetworkEnvironment::shopLogin(Json shop) {
    const std::shared_ptr<LoginUseCase> login = loginUseCase();
    if (!login) {
        qWarning("sign-in: the shop sign-in is not registered yet");
        co_return false;
    }
    co_await login->loginOnline(std::move(shop));
    co_return true;
}
