#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"

// Settings of a deployment: collector and server addresses, ingestion and signing keys. They live
// in "zentil.settings.json" beside the program (a flat JSON object; ZENTIL_SETTINGS_FILE names
// another file), and each key can be overridden by the environment variable ZENTIL_<KEY in upper
// case>. A missing key reads as the empty text. Keys and secrets are never part of the code.
class DeploymentSettings {
public:
    DeploymentSettings() = default;
    // Values from `values` (a JSON object), overridden by the environment when `useEnvironment`.
    explicit DeploymentSettings(Json values, bool useEnvironment = true);

    // Reads a settings file. A missing file gives empty settings; an unreadable or malformed one
    // too, with the reason in `error` (the program runs on without the file's values).
    static DeploymentSettings fromFile(const QString& path, QString* error = nullptr);
    // ZENTIL_SETTINGS_FILE, else "zentil.settings.json" in the program's folder.
    static QString defaultPath();

    // The process-wide settings, read from defaultPath() at the first call.
    static std::shared_ptr<const DeploymentSettings> shared();
    static const DeploymentSettings& instance() { return *shared(); }
    // Replaces the process-wide settings (tests; nullptr reads the file again at the next call).
    static void setInstance(std::shared_ptr<const DeploymentSettings> settings);

    // The environment variable first, then the file; none when neither has the key.
    std::optional<QString> find(const QString& key) const;
    // As find, the empty text when missing.
    QString value(const QString& key) const { return find(key).value_or(QString()); }

    // A lookup function for readers that take one (the network settings).
    std::function<std::optional<QString>(const QString&)> source() const;

    static QByteArray environmentVariable(const QString& key);

private:
    Json values_ = Json::object();
    bool useEnvironment_ = true;
};

// Installs settings for the lifetime of this object (tests).
class ScopedDeploymentSettings {
public:
    explicit ScopedDeploymentSettings(Json values, bool useEnvironment = false);
    ~ScopedDeploymentSettings();
    ScopedDeploymentSettings(const ScopedDeploymentSettings&) = delete;
    ScopedDeploymentSettings& operator=(const ScopedDeploymentSettings&) = delete;

private:
    std::shared_ptr<const DeploymentSettings> previous_;
};
