#include "initializer/device_id_preferences.h"

#include <QCoro/QCoroTask>

#include "data/pref_keys.h"
#include "data/preferences_file_recovery.h"
#include "data/preferences_store.h"
#include "initializer/startup_preferences.h"

namespace {

QString deviceIdPreferenceKey() {
    return QString::fromLatin1(PrefKeys::kGeneratedDeviceId);
}

// The preferences file as the data step would open it.
PreferencesStore deviceIdOpenFile(const QString& file) {
    PreferencesFileRecovery::validateAndRepair(file);
    PreferencesStore store(file);
    store.load();
    return store;
}

}  // namespace

DeviceUtils::IdStore devicePreferencesIdStore(DataPaths paths) {
    DeviceUtils::IdStore store;
    store.read = [paths]() -> std::optional<QString> {
        if (const auto preferences = StartupPreferences::current()) {
            return preferences->getString(deviceIdPreferenceKey());
        }
        return deviceIdOpenFile(paths.preferencesFile()).getString(deviceIdPreferenceKey());
    };
    store.write = [paths](const QString& id) -> QCoro::Task<bool> {
        if (const auto preferences = StartupPreferences::current()) {
            co_return co_await preferences->setString(deviceIdPreferenceKey(), id);
        }
        co_return deviceIdOpenFile(paths.preferencesFile())
            .setValue(deviceIdPreferenceKey(), Json(id.toStdString()));
    };
    return store;
}
