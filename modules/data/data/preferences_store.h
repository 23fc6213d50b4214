#pragma once

#include "common/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>

// A typed read found a value of another kind.
class PreferencesTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A write could not be made (the lock was not had in time, the file could not be written).
class PreferencesWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The device's key-value preferences: one JSON object in one file, loaded into memory once.
// Reads come from memory. Each write takes a lock file (the customer display is a second process
// on the same file), reads the file again so that the other process's values are kept, applies
// its change and replaces the file atomically (a complete new file is synced and renamed over the
// old one), so the file always parses and holds the last acknowledged value.
class PreferencesStore {
public:
    explicit PreferencesStore(QString filePath);

    // The file's name inside the application-support folder.
    static QString fileName();
    // The file in the user's application data folder.
    static QString defaultFilePath();

    const QString& filePath() const { return filePath_; }

    // Reads the file into memory; a missing, blank or unreadable file gives no values.
    void load();
    void reload() { load(); }

    bool contains(const QString& key) const;
    // The stored value, or nullptr when the key is missing.
    const Json* find(const QString& key) const;
    const Json& values() const { return values_; }

    // Typed reads: nullopt when missing, PreferencesTypeError when the value has another kind.
    std::optional<int64_t> getInt(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;

    // Writes; true once the file holds the change. Throw PreferencesWriteError.
    bool setValue(const QString& key, const Json& value);
    bool remove(const QString& key);
    bool removeKeys(const QStringList& keys);

private:
    template <class Change>
    bool update(Change&& change);

    QString filePath_;
    Json values_ = Json::object();
};
