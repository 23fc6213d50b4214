#pragma once

#include <QObject>

#include <memory>

#include "common/enums/permission.h"

class UserAccount;

// The account signed in, in memory, for this process. The sign-in flows store it, the staff
// switch replaces it and sign-out clears it; nothing is persisted here. Listeners hear of a
// change only when the new value differs from the stored one.
class UserManager : public QObject {
    Q_OBJECT
public:
    static UserManager& instance();

    std::shared_ptr<const UserAccount> user() const { return user_; }
    void setUser(std::shared_ptr<const UserAccount> user);
    void clear() { setUser(nullptr); }

    // Whether the signed-in account holds the permission's key (exact text). No account, or an
    // account without a permission list, holds nothing; there is no other source of rights.
    bool has(Permission permission) const;

    // The stored account as the sign-in data's own type, or null.
    template <class User>
    std::shared_ptr<const User> userAs() const {
        return std::dynamic_pointer_cast<const User>(user_);
    }

signals:
    void userChanged();

private:
    UserManager() = default;
    std::shared_ptr<const UserAccount> user_;
};
