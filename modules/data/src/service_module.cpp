#include "data/service_module.h"

#include "data/preferences_file_recovery.h"
#include "data/preferences_store.h"
#include "data/store/store.h"
#include "data/store/store_model.h"

#include <qcoro/qcorotask.h>

ServiceModule::ServiceModule(DataPaths paths) : paths_(std::move(paths)) {}

QCoro::Task<std::shared_ptr<PreferencesStore>> ServiceModule::getPrefs() {
    const QString file = paths_.preferencesFile();
    PreferencesFileRecovery::validateAndRepair(file);
    auto prefs = std::make_shared<PreferencesStore>(file);
    prefs->load();
    PreferencesFileRecovery::backup(file);
    co_return prefs;
}

QCoro::Task<std::shared_ptr<store::Store>> ServiceModule::getStore() {
    co_return store::Store::open(paths_.storeDirectory(), store::getStoreModel());
}
