#include "common/session/user_manager.h"

#include "common/session/user_account.h"

UserManager& UserManager::instance() {
    static UserManager manager;
    return manager;
}

void UserManager::setUser(std::shared_ptr<const UserAccount> user) {
    const bool same = user_ == user || (user_ && user && user_->sameAs(*user));
    user_ = std::move(user);
    if (!same) emit userChanged();
}

bool UserManager::has(Permission permission) const {
    if (!user_) return false;
    const auto keys = user_->permissionKeys();
    return keys && keys->contains(enumKey(permission), Qt::CaseSensitive);
}
