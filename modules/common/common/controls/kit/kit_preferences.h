#pragma once

#include <QString>

#include <functional>
#include <optional>

// The device preferences the kit reads and writes by itself ("hasDisplayedIntro"). The
// application connects them to its preferences file; until it does, they live in memory.
class KitPreferences {
public:
    using GetBool = std::function<std::optional<bool>(const QString& key)>;
    using SetBool = std::function<void(const QString& key, bool value)>;
    // Empty functions restore the in-memory store (and forget it).
    static void setAccess(GetBool get, SetBool set);

    // Missing or unreadable: `fallback`.
    static bool getBool(const QString& key, bool fallback = false);
    static void setBool(const QString& key, bool value);

    static QString hasDisplayedIntro() { return QStringLiteral("hasDisplayedIntro"); }
};
