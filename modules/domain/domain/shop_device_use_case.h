#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"

struct ShopDevice;
struct Device;
class AppPreferences;
class ShopDeviceRepository;

namespace QCoro {
template <typename T>
class Task;
}

// The shop's registered devices, this installation's login and master device records, and the
// per-device options mirrored into the preferences. Server edits never touch the local list:
// the next sync does, and registering or removing a device tells the other devices to run it.
// Device codes sign devices in: nothing here logs or reports them.
class ShopDeviceUseCase {
public:
    struct Hooks {
        // Tells the shop's other devices that the device list changed; not awaited.
        std::function<void()> changed;
        // Signs the application in as the device and stores it as the login device.
        std::function<QCoro::Task<void>(ShopDevice)> deviceLoginAuthen;
        // Shows (true) or closes (false) the loading overlay.
        std::function<void(bool)> loading;
        // The position of the running app kind in the editions' order; 0 (fnb) by default.
        std::function<int()> appTypePosition;
        // The registered preferences unless given.
        std::shared_ptr<AppPreferences> preferences;
    };

    explicit ShopDeviceUseCase(std::shared_ptr<ShopDeviceRepository> repository, Hooks hooks = {});

    // The server's devices; an empty list for an answer that is no list.
    QCoro::Task<QList<ShopDevice>> getAllShopDevice(Json filter);
    void insertShopDevices(const QList<ShopDevice>& devices);
    void removeAllShopDevices();
    QList<ShopDevice> loadAllShopDevices();
    QList<ShopDevice> loadShopDevicesByDeviceType(std::int64_t deviceType);
    std::optional<ShopDevice> loadShopDevicesByCode(const QString& code);
    std::optional<Device> getLoginDevice();
    std::optional<Device> getMasterDevice();

    // Replaces the device list with the server's in one transaction, then rewrites the login and
    // master records from their devices on the list (matched by code), both in one transaction.
    // An answer whose data is no list throws ServerListFormatError and changes nothing; an item
    // that cannot be read is skipped.
    QCoro::Task<void> syncShopDevices();
    QCoro::Task<ShopDevice> registerDevice(Json map);
    QCoro::Task<ShopDevice> updateDevice(Json map, std::int64_t deviceId);
    QCoro::Task<bool> removeDevice(Json query, std::int64_t deviceId);
    // Registers a cashier device on the link port 6688 and signs in as it. Never throws: a
    // failure is logged and shown, and the overlay closes.
    QCoro::Task<void> createDeviceAndLogin();
    QList<std::int64_t> getSelectableDeviceTypesForCurrentApp();
    // The shop's devices of those roles; the stored ones when the server cannot answer.
    QCoro::Task<QList<ShopDevice>> getSelectableDevicesForCurrentApp();
    // Writes this device's network address into its server record. Throws std::runtime_error
    // "Login device not found" before any call without a login device.
    QCoro::Task<ShopDevice> updateIpCurrentDevice(QString ipAddress, std::int64_t port);

    QCoro::Task<Json> getDeviceOptions(Json map);
    QCoro::Task<bool> updateDeviceOptions(Json map);
    // Mirrors the eleven device options of the login device into the preferences: each one the
    // answer lacks (or holds unreadably) is removed. Without a login device nothing is sent.
    QCoro::Task<void> syncDeviceOptions();

    // The key the top-up settings write their cash-fund option under; the sync reads it when
    // the other spelling is missing, so the option survives a sync whichever one the server keeps.
    static constexpr char kTopupCashFundWriteKey[] = "topup_cash_fund";

private:
    AppPreferences& preferences() const;
    void signalChange();
    std::shared_ptr<ShopDeviceRepository> repository_;
    Hooks hooks_;
};
