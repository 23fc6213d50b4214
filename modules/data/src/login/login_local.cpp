#include "data/login/login_local.h"

#include "../device/flagged_devices.h"
#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/entities/device/device.h"
#include "data/entities/device/shop_device.h"
#include "data/entities/user/user.h"
#include "data/store/box.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcLoginLocal, "data.login.local")
}

LoginLocalImpl::LoginLocalImpl(std::shared_ptr<AppDatabase> database,
                               std::shared_ptr<SecretStore> secrets)
    : database_(std::move(database)), secrets_(std::move(secrets)) {}

LoginLocalImpl::~LoginLocalImpl() = default;

QString LoginLocalImpl::tokenContext() {
    return QStringLiteral("User.token");
}

std::optional<User> LoginLocalImpl::getUser() {
    std::vector<User> rows = database_->box<User>().getAll();
    if (rows.empty()) return std::nullopt;
    User user = std::move(rows.front());
    user.resolveRelations();
    if (user.token && SecretStore::isProtected(*user.token)) {
        std::optional<QString> plain = secrets_->unprotect(*user.token, tokenContext());
        if (!plain) {
            // Made with another key or changed on disk: the token is gone until the next sign-in;
            // never hand out the protected text as if it were the token.
            qCWarning(lcLoginLocal, "The stored account token cannot be opened");
            user.token.reset();
        } else {
            user.token = std::move(*plain);
        }
    }
    return user;
}

int64_t LoginLocalImpl::saveUser(const User& user) {
    User stored = user;
    if (stored.token && !stored.token->isEmpty()) {
        stored.token = secrets_->protect(*stored.token, tokenContext());
    }
    // The new row takes the roles over: a list read from the store is written again as links of
    // the new row (its role rows are kept, not duplicated), since removing the old row drops its
    // links.
    if (!stored.roles.isDirty()) stored.roles.set(stored.roles.items());
    store::Box<User>& box = database_->box<User>();
    store::WriteTransaction transaction(database_->store());
    box.removeAll();
    stored.id.reset();
    const int64_t id = box.put(stored);
    transaction.commit();
    return id;
}

void LoginLocalImpl::clearUser() {
    database_->box<User>().removeAll();
}

void LoginLocalImpl::forgetToken() {
    store::Box<User>& box = database_->box<User>();
    store::WriteTransaction transaction(database_->store());
    std::vector<User> rows = box.getAll();
    for (User& row : rows) {
        if (!row.token) continue;
        row.token.reset();
        box.put(row);
    }
    transaction.commit();
}

std::optional<Device> LoginLocalImpl::getLoginDevice() {
    return database_->box<Device>().query(store::P<&Device::isLoginDevice>.equals(true))
        .order(store::P<&Device::id>)
        .findFirst();
}

std::optional<Device> LoginLocalImpl::getMasterDevice() {
    return database_->box<Device>().query(store::P<&Device::isMasterDevice>.equals(true))
        .order(store::P<&Device::id>)
        .findFirst();
}

int64_t LoginLocalImpl::saveDevice(const Device& device) {
    Device stored = device;
    return database_->box<Device>().put(stored);
}

int64_t LoginLocalImpl::replaceLoginDevice(const Device& device) {
    Device stored = device;
    stored.isLoginDevice = true;
    // The same rewrite as the device list's: a device that is also the master keeps that flag.
    return replaceFlaggedDevices(*database_, stored, std::nullopt);
}

void LoginLocalImpl::clearLoginDevice() {
    database_->box<Device>().query(store::P<&Device::isLoginDevice>.equals(true)).remove();
}

void LoginLocalImpl::clearMasterDevice() {
    database_->box<Device>().query(store::P<&Device::isMasterDevice>.equals(true)).remove();
}

void LoginLocalImpl::clearDevice() {
    database_->box<Device>().removeAll();
}

store::BoxNotifier* LoginLocalImpl::deviceChanges() {
    return database_->box<Device>().notifier();
}

std::optional<ShopDevice> LoginLocalImpl::findShopDeviceByCode(const QString& code) {
    return database_->box<ShopDevice>().query(store::P<&ShopDevice::deviceCode>.equals(code, false))
        .order(store::P<&ShopDevice::id>)
        .findFirst();
}
