#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "initializer/language_code.h"

namespace QCoro {
template <typename T>
class Task;
}

// One master-data sync: downloads its data into the store, or fails.
using SyncOperation = std::function<QCoro::Task<void>()>;
// The master-data sync list, built once at start-up. Lists compare by identity.
using PairSyncs = std::shared_ptr<const std::vector<SyncOperation>>;

// The application's state: the interface language and the master-data sync list.
struct AppState {
    LanguageCode language = LanguageCode::vi;
    PairSyncs pairSyncs;

    // The sync list, empty until the start-up filled it.
    const std::vector<SyncOperation>& syncs() const;
    // A new state with `language`; the given sync list, or the current one when none is given.
    AppState copyWith(LanguageCode language, std::optional<PairSyncs> pairSyncs = {}) const;

    bool operator==(const AppState& other) const {
        return language == other.language && pairSyncs == other.pairSyncs;
    }
};

// Sent once by the main window's root: chooses the language and takes the sync list. `context`
// is the root; when it is gone before the choice is made, nothing changes.
struct AppInitiated {
    QPointer<QObject> context;
    PairSyncs pairSyncs;
};

// A language chosen by the user (stored, and sent with every request from then on) or shown
// only in this instance until the next start (not stored).
struct AppLanguageChanged {
    LanguageCode language = LanguageCode::vi;
    bool store = true;
};

// Accepted and ignored: the application always runs in its light theme.
struct AppThemeChanged {};
