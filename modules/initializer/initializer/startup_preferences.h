#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

// The device preferences as the start-up reads and writes them. The data layer's AppPreferences
// is behind it once DataConfig has opened the file; tests register their own in the
// ServiceLocator. Reads never throw: missing or unreadable values are none.
class StartupPreferences {
public:
    virtual ~StartupPreferences() = default;

    virtual std::optional<QString> getString(const QString& key) const = 0;
    virtual std::optional<bool> getBool(const QString& key) const = 0;
    virtual std::optional<qint64> getInt(const QString& key) const = 0;
    virtual QCoro::Task<bool> setString(const QString& key, const QString& value) = 0;
    virtual QCoro::Task<bool> setBool(const QString& key, bool value) = 0;
    virtual QCoro::Task<bool> remove(const QString& key) = 0;
    // The sign-out clear of the preferences.
    virtual QCoro::Task<void> clear() = 0;

    // The one registered in the ServiceLocator, else the device's preferences once the data layer
    // has opened them; null before that (or when they could not be opened).
    static std::shared_ptr<StartupPreferences> current();
};
