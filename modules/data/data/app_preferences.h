#pragma once

#include "common/json.h"
#include "common/session/session_preferences.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

class PreferencesStore;
class SecretStore;

// The only door to the device's preferences. Reads come from memory and never throw: a missing
// key, a value of another kind or a failed read gives "absent" (or the caller's default). Writes
// complete with the store's success flag and pass its failures on. The access token and the
// offline sign-in data are kept only in protected form. It is also the session code's
// SessionPreferences.
class AppPreferences : public SessionPreferences {
public:
    // Whether this computer is bound to a shop device by a device sign-in; sign-out then keeps
    // the shop and its addresses. By default CommonFunc::getLoginDevice answers.
    using LoginDeviceCheck = std::function<bool()>;

    AppPreferences(std::shared_ptr<PreferencesStore> store, std::shared_ptr<SecretStore> secrets,
                   LoginDeviceCheck hasLoginDevice = {});
    ~AppPreferences() override;

    std::optional<int64_t> getInt(const QString& key) const override;
    std::optional<bool> getBool(const QString& key) const override;
    std::optional<QString> getString(const QString& key) const override;
    std::optional<QString> getString(const QString& key, std::optional<QString> defaultValue) const;
    std::optional<QStringList> getStringList(
        const QString& key, std::optional<QStringList> defaultValue = std::nullopt) const;
    // The JSON object kept as text under the key; an empty object when missing or not an object.
    Json getHashMap(const QString& key) const;

    QCoro::Task<bool> setInt(const QString& key, int64_t value);
    QCoro::Task<bool> setBool(const QString& key, bool value);
    QCoro::Task<bool> setString(const QString& key, const QString& value) override;
    QCoro::Task<bool> setStringList(const QString& key, const QStringList& value);
    // false (never an error) when the map cannot be encoded or written.
    QCoro::Task<bool> setHashMap(const QString& key, const Json& map);
    QCoro::Task<bool> remove(const QString& key) override;
    // Reads the file again (values another process wrote become visible).
    QCoro::Task<void> reload();
    // Sign-out: removes the sign-out keys of the register.
    QCoro::Task<void> clear() override;
    QCoro::Task<void> clearLoginLocalData() override;

    void setLoginDeviceCheck(LoginDeviceCheck check) { hasLoginDevice_ = std::move(check); }
    PreferencesStore& store() const { return *store_; }
    // Keys whose text is kept only in protected form.
    static bool isSecretKey(const QString& key);

private:
    std::shared_ptr<PreferencesStore> store_;
    std::shared_ptr<SecretStore> secrets_;
    LoginDeviceCheck hasLoginDevice_;
};
