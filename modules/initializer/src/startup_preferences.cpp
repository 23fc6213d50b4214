#include "initializer/startup_preferences.h"

#include <QCoro/QCoroTask>

#include "common/di/service_locator.h"
#include "data/app_preferences.h"
#include "data/data_config.h"

namespace {

// The device's preferences file through AppPreferences.
class AppPreferencesStartupAdapter : public StartupPreferences {
public:
    explicit AppPreferencesStartupAdapter(std::shared_ptr<AppPreferences> preferences)
        : preferences_(std::move(preferences)) {}

    std::optional<QString> getString(const QString& key) const override {
        return preferences_->getString(key);
    }
    std::optional<bool> getBool(const QString& key) const override {
        return preferences_->getBool(key);
    }
    std::optional<qint64> getInt(const QString& key) const override {
        return preferences_->getInt(key);
    }
    QCoro::Task<bool> setString(const QString& key, const QString& value) override {
        return preferences_->setString(key, value);
    }
    QCoro::Task<bool> setBool(const QString& key, bool value) override {
        return preferences_->setBool(key, value);
    }
    QCoro::Task<bool> remove(const QString& key) override { return preferences_->remove(key); }
    QCoro::Task<void> clear() override { return preferences_->clear(); }

    const std::shared_ptr<AppPreferences>& preferences() const { return preferences_; }

private:
    std::shared_ptr<AppPreferences> preferences_;
};

}  // namespace

std::shared_ptr<StartupPreferences> StartupPreferences::current() {
    auto& locator = ServiceLocator::instance();
    if (auto registered = locator.getOrNull<StartupPreferences>()) return registered;
    std::shared_ptr<AppPreferences> preferences = locator.getOrNull<AppPreferences>();
    if (!preferences) {
        if (DataContext* context = DataConfig::context()) {
            preferences = context->appPreferencesHandle();
        }
    }
    if (!preferences) return nullptr;
    // One adapter per preferences object, so callers may compare what they get.
    static std::weak_ptr<AppPreferencesStartupAdapter> last;
    auto adapter = last.lock();
    if (!adapter || adapter->preferences() != preferences) {
        adapter = std::make_shared<AppPreferencesStartupAdapter>(preferences);
        last = adapter;
    }
    return adapter;
}
