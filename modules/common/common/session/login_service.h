#pragma once

#include <QList>
#include <QString>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

// A shop device record as the common module reads it.
struct LoginDeviceInfo {
    // 0 the cashier device, 1 and 2 the order-taking handhelds, 4 a further client kind.
    std::int64_t deviceType = -1;
    QString deviceCode;
    // `sendOrderBy` of the device's order-code setting; 1 = orders travel through the channel
    // service instead of the shop's network. None when the device has no setting.
    std::optional<std::int64_t> sendOrderBy;
};

// A shop device this application may sign in as. `record` is the sign-in data's own device
// object, handed back unchanged to deviceLoginAuthen and to the selection dialog.
struct SelectableDevice {
    QString deviceCode;
    QString name;
    std::any record;
};

// The sign-in services the session code calls (the data layer's sign-in and shop-device use
// cases implement it; registered in the ServiceLocator under this type).
class LoginService {
public:
    virtual ~LoginService() = default;

    // The device this installation signed in as, or none without a device sign-in. Read from
    // the store on every call.
    virtual std::optional<LoginDeviceInfo> getLoginDevice() const = 0;
    // The shop's master (cashier) device, or none.
    virtual std::optional<LoginDeviceInfo> getMasterDevice() const = 0;
    // Tells the server this device signs out ("/api/logout"); whether it accepted.
    virtual QCoro::Task<bool> logout() = 0;
    // Whether the server says this device must sign out; false on any error.
    virtual QCoro::Task<bool> checkLoginSessionEnded() = 0;
    // The shop's devices this edition may sign in as (from the server, else the local copy).
    virtual QCoro::Task<QList<SelectableDevice>> getSelectableDevicesForCurrentApp() = 0;
    // Registers a new cashier device for this machine and signs in as it.
    virtual QCoro::Task<void> createDeviceAndLogin() = 0;
    // Signs in as the given device and stores it as the login device.
    virtual QCoro::Task<void> deviceLoginAuthen(const SelectableDevice& device) = 0;

    static std::shared_ptr<LoginService> current();
};
