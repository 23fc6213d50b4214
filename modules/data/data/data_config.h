#pragma once

#include "data/data_paths.h"

#include <functional>
#include <memory>

namespace QCoro {
template <typename T>
class Task;
}
namespace store {
class Store;
}
class AppDatabase;
class AppPreferences;
class PreferencesStore;
class SecretStore;

// What the data layer's registration opened in this process. AppPreferences and AppDatabase are
// made on first request and live as long as the context.
class DataContext {
public:
    DataContext(std::shared_ptr<PreferencesStore> preferencesStore,
                std::shared_ptr<store::Store> store, std::shared_ptr<SecretStore> secrets);
    ~DataContext();

    PreferencesStore& preferencesStore() const { return *preferencesStore_; }
    const std::shared_ptr<store::Store>& store() const { return store_; }
    const std::shared_ptr<SecretStore>& secrets() const { return secrets_; }
    AppPreferences& appPreferences();
    AppDatabase& appDatabase();
    std::shared_ptr<AppPreferences> appPreferencesHandle();
    std::shared_ptr<AppDatabase> appDatabaseHandle();

private:
    std::shared_ptr<PreferencesStore> preferencesStore_;
    std::shared_ptr<store::Store> store_;
    std::shared_ptr<SecretStore> secrets_;
    std::shared_ptr<AppPreferences> appPreferences_;
    std::shared_ptr<AppDatabase> appDatabase_;
};

// The data layer's start-up: prepares SQLite, opens the preferences (repairing and backing up
// the file) and then the object store, registers them in the ServiceLocator (PreferencesStore
// and store::Store as ready values, AppPreferences - also as SessionPreferences - AppDatabase and
// SecretStore as lazy singletons), and runs the registrations that the modules owning sources,
// repositories and mappers add: a module adds its own before start-up runs.
class DataConfig {
public:
    using Registration = std::function<void(DataContext&)>;

    static void addRegistration(Registration registration);

    // Fails (and registers nothing further) when the preferences or the store cannot be opened.
    static QCoro::Task<void> init(bool initAdmin, DataPaths paths = DataPaths::standard());

    // The context of this process, or null before init has completed.
    static DataContext* context();
    // Forgets the context, the container entries it made and the registrations (tests only).
    static void reset();
};
