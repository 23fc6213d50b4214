#include "initializer/app_di_config.h"

#include <QCoro/QCoroTask>

#include "common/di/service_locator.h"
#include "common/session/session_preferences.h"
#include "data/app_preferences.h"
#include "data/data_config.h"
#include "initializer/app_bloc.h"

namespace {

// The session code's view of the device preferences, over AppPreferences.
class AppDiSessionPreferences : public SessionPreferences {
public:
    explicit AppDiSessionPreferences(std::shared_ptr<AppPreferences> preferences)
        : preferences_(std::move(preferences)) {}

    std::optional<std::int64_t> getInt(const QString& key) const override {
        return preferences_->getInt(key);
    }
    std::optional<bool> getBool(const QString& key) const override {
        return preferences_->getBool(key);
    }
    std::optional<QString> getString(const QString& key) const override {
        return preferences_->getString(key);
    }
    QCoro::Task<bool> setString(const QString& key, const QString& value) override {
        return preferences_->setString(key, value);
    }
    QCoro::Task<bool> remove(const QString& key) override { return preferences_->remove(key); }
    QCoro::Task<void> clear() override { return preferences_->clear(); }
    QCoro::Task<void> clearLoginLocalData() override { return preferences_->clearLoginLocalData(); }

private:
    std::shared_ptr<AppPreferences> preferences_;
};

}  // namespace

QCoro::Task<void> AppDiConfig::init() {
    auto& locator = ServiceLocator::instance();
    locator.registerLazySingleton<AppBloc>([] { return std::make_shared<AppBloc>(); });
    // The session code reads the preferences through its own interface; the data layer may
    // already have registered it.
    std::shared_ptr<AppPreferences> preferences = locator.getOrNull<AppPreferences>();
    if (!preferences && DataConfig::context()) {
        preferences = DataConfig::context()->appPreferencesHandle();
    }
    if (preferences) {
        locator.registerLazySingletonIfNot<SessionPreferences>(
            [preferences] { return std::make_shared<AppDiSessionPreferences>(preferences); });
    }
    co_return;
}

std::shared_ptr<AppBloc> AppDiConfig::appBloc() {
    return ServiceLocator::instance().get<AppBloc>();
}
