#include "domain/login_service_impl.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

#include "common/di/service_locator.h"
#include "data/entities/device/device.h"
#include "data/entities/device/order_code_setting_dto.h"
#include "data/entities/device/shop_device.h"
#include "domain/login_use_case.h"
#include "domain/shop_device_use_case.h"

namespace {

LoginDeviceInfo loginServiceInfo(const Device& device) {
    LoginDeviceInfo info;
    info.deviceType = device.deviceType;
    info.deviceCode = device.deviceCode;
    // A device without a setting of its own has none to tell; one with a setting always
    // answers (the setting's read default when its text is unreadable).
    if (device.orderCodeSetting && !device.orderCodeSetting->isEmpty()) {
        info.sendOrderBy = OrderCodeSettingDto::fromDevice(device).sendOrderBy;
    }
    return info;
}

}  // namespace

LoginServiceImpl::LoginServiceImpl(LoginSource login, DeviceSource devices)
    : login_(std::move(login)), devices_(std::move(devices)) {}

std::shared_ptr<LoginUseCase> LoginServiceImpl::login() const {
    if (login_) return login_();
    return ServiceLocator::instance().getOrNull<LoginUseCase>();
}

std::shared_ptr<ShopDeviceUseCase> LoginServiceImpl::devices() const {
    if (devices_) return devices_();
    return ServiceLocator::instance().getOrNull<ShopDeviceUseCase>();
}

std::optional<LoginDeviceInfo> LoginServiceImpl::getLoginDevice() const {
    const auto useCase = login();
    if (!useCase) return std::nullopt;
    const std::optional<Device> device = useCase->getLoginDevice();
    return device ? std::optional(loginServiceInfo(*device)) : std::nullopt;
}

std::optional<LoginDeviceInfo> LoginServiceImpl::getMasterDevice() const {
    const auto useCase = login();
    if (!useCase) return std::nullopt;
    const std::optional<Device> device = useCase->getMasterDevice();
    return device ? std::optional(loginServiceInfo(*device)) : std::nullopt;
}

QCoro::Task<bool> LoginServiceImpl::logout() {
    const auto useCase = login();
    if (!useCase) co_return false;
    co_return co_await useCase->logout();
}

QCoro::Task<bool> LoginServiceImpl::checkLoginSessionEnded() {
    const auto useCase = login();
    if (!useCase) co_return false;
    co_return co_await useCase->checkLoginSessionEnded();
}

QCoro::Task<QList<SelectableDevice>> LoginServiceImpl::getSelectableDevicesForCurrentApp() {
    QList<SelectableDevice> out;
    const auto useCase = devices();
    if (!useCase) co_return out;
    for (ShopDevice& device : co_await useCase->getSelectableDevicesForCurrentApp()) {
        SelectableDevice entry;
        entry.deviceCode = device.deviceCode;
        entry.name = device.name;
        entry.record = std::move(device);
        out.push_back(std::move(entry));
    }
    co_return out;
}

QCoro::Task<void> LoginServiceImpl::createDeviceAndLogin() {
    const auto useCase = devices();
    if (!useCase) throw std::logic_error("The shop-device service is not registered");
    co_await useCase->createDeviceAndLogin();
}

QCoro::Task<void> LoginServiceImpl::deviceLoginAuthen(const SelectableDevice& device) {
    const ShopDevice* record = std::any_cast<ShopDevice>(&device.record);
    if (!record) throw std::invalid_argument("The chosen device is no shop device record");
    const auto useCase = login();
    if (!useCase) throw std::logic_error("The sign-in service is not registered");
    co_await useCase->deviceLoginAuthen(*record);
}
