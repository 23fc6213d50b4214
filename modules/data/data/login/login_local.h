#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

struct User;
struct Device;
struct ShopDevice;
namespace store {
class BoxNotifier;
}
class AppDatabase;
class SecretStore;

// The device's one stored signed-in user.
class LoginLocal {
public:
    virtual ~LoginLocal() = default;

    // The first row with its role links loaded, or nothing.
    virtual std::optional<User> getUser() = 0;
    // Removes every row, then stores the record (a new row id); yields the id.
    virtual int64_t saveUser(const User& user) = 0;
    virtual void clearUser() = 0;
    // Drops the stored row's token and keeps the rest (the offline sign-in reads it).
    virtual void forgetToken() = 0;

    // The device records: the first row flagged as login (or master) device, in row order.
    virtual std::optional<Device> getLoginDevice() = 0;
    virtual std::optional<Device> getMasterDevice() = 0;
    // Puts the record; a stored row with its deviceId is replaced. Yields the row id.
    virtual int64_t saveDevice(const Device& device) = 0;
    // Removes the login-device rows and stores the record, in one transaction, so a crash or a
    // failed put never leaves the installation without its login device.
    virtual int64_t replaceLoginDevice(const Device& device) = 0;
    virtual void clearLoginDevice() = 0;
    virtual void clearMasterDevice() = 0;
    virtual void clearDevice() = 0;
    // Emits changed() after every commit that touched the device records, this process's or
    // another's.
    virtual store::BoxNotifier* deviceChanges() = 0;
    // The first stored shop device whose code equals the text, letter case ignored.
    virtual std::optional<ShopDevice> findShopDeviceByCode(const QString& code) = 0;
};

// Over the User box of the opened store. The token is kept protected by the SecretStore (bound
// to this field), never in the clear; a row written in the clear is read as it is.
class LoginLocalImpl : public LoginLocal {
public:
    LoginLocalImpl(std::shared_ptr<AppDatabase> database, std::shared_ptr<SecretStore> secrets);
    ~LoginLocalImpl() override;

    std::optional<User> getUser() override;
    int64_t saveUser(const User& user) override;
    void clearUser() override;
    void forgetToken() override;

    std::optional<Device> getLoginDevice() override;
    std::optional<Device> getMasterDevice() override;
    int64_t saveDevice(const Device& device) override;
    int64_t replaceLoginDevice(const Device& device) override;
    void clearLoginDevice() override;
    void clearMasterDevice() override;
    void clearDevice() override;
    store::BoxNotifier* deviceChanges() override;
    std::optional<ShopDevice> findShopDeviceByCode(const QString& code) override;

    static QString tokenContext();

private:
    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<SecretStore> secrets_;
};
