#include "data/app_preferences.h"

#include "common/secret_store.h"
#include "common/session/common_func.h"
#include "data/pref_keys.h"
#include "data/preferences_store.h"

#include "data_log.h"
#include "preferences_json.h"

#include <qcoro/qcorotask.h>

AppPreferences::AppPreferences(std::shared_ptr<PreferencesStore> store,
                               std::shared_ptr<SecretStore> secrets,
                               LoginDeviceCheck hasLoginDevice)
    : store_(std::move(store)),
      secrets_(std::move(secrets)),
      hasLoginDevice_(std::move(hasLoginDevice)) {
    if (!hasLoginDevice_) {
        hasLoginDevice_ = [] { return CommonFunc::getLoginDevice().has_value(); };
    }
}

AppPreferences::~AppPreferences() = default;

bool AppPreferences::isSecretKey(const QString& key) {
    return key == QLatin1String(PrefKeys::kAccessToken) ||
           key == QLatin1String(PrefKeys::kLoginLocalData) ||
           key == QLatin1String(PrefKeys::kZentilSharedKey) ||
           // The marketplace link signs the shop's account in without a password.
           key == QLatin1String(PrefKeys::kLinkBuyPaper);
}

std::optional<int64_t> AppPreferences::getInt(const QString& key) const {
    try {
        return store_->getInt(key);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<bool> AppPreferences::getBool(const QString& key) const {
    try {
        return store_->getBool(key);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QString> AppPreferences::getString(const QString& key) const {
    return getString(key, std::nullopt);
}

std::optional<QString> AppPreferences::getString(const QString& key,
                                                 std::optional<QString> defaultValue) const {
    try {
        std::optional<QString> value = store_->getString(key);
        if (!value) return defaultValue;
        if (isSecretKey(key) && SecretStore::isProtected(*value)) {
            if (!secrets_) return defaultValue;
            std::optional<QString> plain = secrets_->unprotect(*value, key);
            // Not readable with this user's key (another machine, a lost key): as if missing.
            return plain ? plain : defaultValue;
        }
        // A secret left unprotected by an older version is read as it is and protected at its
        // next write.
        return value;
    } catch (const std::exception&) {
        return defaultValue;
    }
}

std::optional<QStringList> AppPreferences::getStringList(
    const QString& key, std::optional<QStringList> defaultValue) const {
    try {
        std::optional<QStringList> value = store_->getStringList(key);
        return value ? value : defaultValue;
    } catch (const std::exception&) {
        return defaultValue;
    }
}

Json AppPreferences::getHashMap(const QString& key) const {
    const std::optional<QString> text = getString(key);
    if (!text || text->isEmpty()) return Json::object();
    std::optional<Json> parsed = PreferencesJson::parse(text->toUtf8());
    return parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
}

QCoro::Task<bool> AppPreferences::setInt(const QString& key, int64_t value) {
    co_return store_->setValue(key, Json(value));
}

QCoro::Task<bool> AppPreferences::setBool(const QString& key, bool value) {
    co_return store_->setValue(key, Json(value));
}

QCoro::Task<bool> AppPreferences::setString(const QString& key, const QString& value) {
    if (isSecretKey(key)) {
        if (!secrets_) throw SecretStoreError("No secret store to keep " + key.toStdString());
        co_return store_->setValue(key, Json(secrets_->protect(value, key).toStdString()));
    }
    co_return store_->setValue(key, Json(value.toStdString()));
}

QCoro::Task<bool> AppPreferences::setStringList(const QString& key, const QStringList& value) {
    Json list = Json::array();
    for (const QString& item : value) list.push_back(item.toStdString());
    co_return store_->setValue(key, list);
}

QCoro::Task<bool> AppPreferences::setHashMap(const QString& key, const Json& map) {
    QString text;
    try {
        text = QString::fromStdString(map.dump(-1, ' ', false, Json::error_handler_t::strict));
    } catch (const std::exception& e) {
        dataWarn(QStringLiteral("A map for %1 cannot be encoded: %2")
                     .arg(key, QString::fromUtf8(e.what())));
        co_return false;
    }
    try {
        co_return co_await setString(key, text);
    } catch (const std::exception& e) {
        dataWarn(
            QStringLiteral("Storing the map %1 failed: %2").arg(key, QString::fromUtf8(e.what())));
        co_return false;
    }
}

QCoro::Task<bool> AppPreferences::remove(const QString& key) {
    co_return store_->remove(key);
}

QCoro::Task<void> AppPreferences::reload() {
    store_->reload();
    co_return;
}

QCoro::Task<void> AppPreferences::clear() {
    QStringList keys;
    if (!hasLoginDevice_()) keys += signOutKeysWithoutLoginDevice();
    keys += signOutKeys();
    // One write for all of them: either the whole sign-out is on disk or none of it.
    store_->removeKeys(keys);
    co_return;
}

QCoro::Task<void> AppPreferences::clearLoginLocalData() {
    store_->removeKeys({PrefKeys::kLoginLocalData, PrefKeys::kIsLoginLocal});
    co_return;
}
