#include "common/controls/kit/kit_preferences.h"

#include <QHash>

namespace {
struct KitPreferencesState {
    KitPreferences::GetBool get;
    KitPreferences::SetBool set;
    QHash<QString, bool> memory;
};
KitPreferencesState& kitPreferencesState() {
    static KitPreferencesState state;
    return state;
}
}  // namespace

void KitPreferences::setAccess(GetBool get, SetBool set) {
    auto& s = kitPreferencesState();
    s.get = std::move(get);
    s.set = std::move(set);
    s.memory.clear();
}

bool KitPreferences::getBool(const QString& key, bool fallback) {
    auto& s = kitPreferencesState();
    if (s.get) {
        try {
            return s.get(key).value_or(fallback);
        } catch (...) {
            return fallback;
        }
    }
    return s.memory.value(key, fallback);
}

void KitPreferences::setBool(const QString& key, bool value) {
    auto& s = kitPreferencesState();
    if (s.set) {
        s.set(key, value);
        return;
    }
    s.memory.insert(key, value);
}
