#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

#include "common/json.h"

class UserAccount;
namespace QCoro {
template <typename T>
class Task;
}

// The stored user as the splash page reads it.
struct StoredSignIn {
    std::int64_t accountId = 0;
    std::int64_t localId = 0;
    std::optional<std::int64_t> shopId;
    QString userName;
    // What the signed-in state holds (UserManager).
    std::shared_ptr<const UserAccount> account;
};

// The account shop an account sign-in chose, with what came with it.
struct AccountShopChoice {
    std::int64_t shopId = 0;
    std::int64_t accountId = 0;
    Json businessAreas;
    Json modules;
};

// The sign-in data the splash page needs of the users' subsystem (LoginUseCase). That subsystem
// registers its implementation in the ServiceLocator under this type; without one there is no
// stored user and an old-format sign-in cannot be migrated.
class SplashSignInData {
public:
    virtual ~SplashSignInData() = default;

    // The stored user, none when none is stored.
    virtual std::optional<StoredSignIn> getUser() = 0;
    // The account sign-in ({"shop_id", "token", "login_type"}); none when no shop was chosen.
    virtual QCoro::Task<std::optional<AccountShopChoice>> userLogin(Json request) = 0;
    // The shop sign-in; the response, none when the server answered none.
    virtual QCoro::Task<std::optional<Json>> login(Json request, std::int64_t accountId) = 0;
    // Stores a shop device record (JSON of the old format) as the login or the master device.
    virtual QCoro::Task<void> saveDevice(Json shopDevice, bool asLoginDevice) = 0;
    // Stores the signed-in user from a sign-in response, with no permission keys yet.
    virtual QCoro::Task<void> saveUserLogin(Json response, AccountShopChoice choice) = 0;
    // Registers this installation's push token; fails on a server error.
    virtual QCoro::Task<void> updatePushId() = 0;
};
