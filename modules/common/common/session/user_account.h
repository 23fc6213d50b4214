#pragma once

#include <QStringList>

#include <cstdint>
#include <optional>

// What the common module reads of the signed-in account. The account type of the sign-in data
// implements it; the common module sits below that data and cannot know the whole record.
class UserAccount {
public:
    virtual ~UserAccount() = default;

    // The permission key texts the server granted; none when the sign-in carried no list.
    virtual std::optional<QStringList> permissionKeys() const = 0;
    // The business-kind id of the shop account ("business_areas"); none when unknown.
    virtual std::optional<std::int64_t> businessAreas() const = 0;
    // Value equality with another account: whether storing `other` in place of this one is a
    // change that listeners must hear of.
    virtual bool sameAs(const UserAccount& other) const = 0;
};
