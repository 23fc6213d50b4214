#pragma once

#include <functional>
#include <memory>

#include "common/session/login_service.h"

class LoginUseCase;
class ShopDeviceUseCase;

// The sign-in services the shared session code calls (`CommonFunc::getLoginDevice`, the
// sign-out, the device choice), answered by the sign-in and shop-device use cases over the
// stored device records. The use cases are looked up on each call: the container makes them
// lazily, after this service is registered.
class LoginServiceImpl : public LoginService {
public:
    using LoginSource = std::function<std::shared_ptr<LoginUseCase>()>;
    using DeviceSource = std::function<std::shared_ptr<ShopDeviceUseCase>()>;

    // Empty sources take the container's.
    explicit LoginServiceImpl(LoginSource login = {}, DeviceSource devices = {});

    std::optional<LoginDeviceInfo> getLoginDevice() const override;
    std::optional<LoginDeviceInfo> getMasterDevice() const override;
    QCoro::Task<bool> logout() override;
    QCoro::Task<bool> checkLoginSessionEnded() override;
    QCoro::Task<QList<SelectableDevice>> getSelectableDevicesForCurrentApp() override;
    QCoro::Task<void> createDeviceAndLogin() override;
    // `device.record` must hold the `ShopDevice` this service listed; anything else is refused.
    QCoro::Task<void> deviceLoginAuthen(const SelectableDevice& device) override;

private:
    std::shared_ptr<LoginUseCase> login() const;
    std::shared_ptr<ShopDeviceUseCase> devices() const;

    LoginSource login_;
    DeviceSource devices_;
};
