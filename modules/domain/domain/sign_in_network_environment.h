#pragma once

#include <functional>
#include <memory>

#include "network/network_environment.h"

class LoginUseCase;

// The application's network environment: the HTTP client's re-authentication after an offline
// sign-in reaches the real sign-ins through it. The replay uses the sign-ins that never fall back
// on the device's own data: an offline answer would "succeed" without giving the token the
// waiting requests need.
class SignInNetworkEnvironment : public NetworkEnvironment {
public:
    // Finds the sign-in service when a replay starts (it is registered after the HTTP client is
    // made); by default the container's.
    using LoginUseCaseSource = std::function<std::shared_ptr<LoginUseCase>()>;

    explicit SignInNetworkEnvironment(LoginUseCaseSource source = {});

    // True when the account sign-in chose a shop.
    QCoro::Task<bool> userLogin(Json user) override;
    // True when the shop sign-in answered.
    QCoro::Task<bool> shopLogin(Json shop) override;

private:
    std::shared_ptr<LoginUseCase> loginUseCase() const;

    LoginUseCaseSource source_;
};
