#pragma once

#include "data/data_paths.h"

#include <memory>

namespace QCoro {
template <typename T>
class Task;
}
namespace store {
class Store;
}
class PreferencesStore;

// Makes the two values the data layer opens before anything else: the preferences (repaired and
// backed up on the way) and the object store.
class ServiceModule {
public:
    explicit ServiceModule(DataPaths paths = DataPaths::standard());

    // Repairs the preferences file when damaged, loads it, then backs it up.
    QCoro::Task<std::shared_ptr<PreferencesStore>> getPrefs();
    // Opens the store in the store folder, or attaches to the one this process has open there.
    QCoro::Task<std::shared_ptr<store::Store>> getStore();

    const DataPaths& paths() const { return paths_; }

private:
    DataPaths paths_;
};
