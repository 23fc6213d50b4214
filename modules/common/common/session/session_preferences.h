#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

// The device preferences as the session code uses them. The data module's AppPreferences is the
// implementation (registered in the ServiceLocator under this type); the common module sits
// below it. Reads never throw: missing or unreadable values are none.
class SessionPreferences {
public:
    virtual ~SessionPreferences() = default;

    virtual std::optional<std::int64_t> getInt(const QString& key) const = 0;
    virtual std::optional<bool> getBool(const QString& key) const = 0;
    virtual std::optional<QString> getString(const QString& key) const = 0;
    virtual QCoro::Task<bool> setString(const QString& key, const QString& value) = 0;
    virtual QCoro::Task<bool> remove(const QString& key) = 0;
    // Removes the sign-out keys (the token, the account and the per-sign-in layouts).
    virtual QCoro::Task<void> clear() = 0;
    // Removes "loginLocalData" and "isLoginLocal".
    virtual QCoro::Task<void> clearLoginLocalData() = 0;

    // The registered preferences, or null before the data module is wired.
    static std::shared_ptr<SessionPreferences> current();
};
