#include "common/deployment_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {
std::mutex deploymentSettingsMutex;
std::shared_ptr<const DeploymentSettings> deploymentSettingsCurrent;

QString deploymentSettingsText(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return QString();
    if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromStdString(value.dump());
}
}  // namespace

DeploymentSettings::DeploymentSettings(Json values, bool useEnvironment)
    : values_(values.is_object() ? std::move(values) : Json::object()),
      useEnvironment_(useEnvironment) {}

DeploymentSettings DeploymentSettings::fromFile(const QString& path, QString* error) {
    if (error) error->clear();
    QFile file(path);
    if (!file.exists()) return DeploymentSettings();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return DeploymentSettings();
    }
    Json json = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!json.is_object()) {
        if (error) *error = QStringLiteral("%1 is not a JSON object").arg(path);
        return DeploymentSettings();
    }
#ifndef Q_OS_WIN
    // The file holds keys: only its owner should be able to read it.
    if (file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) {
        qWarning("deployment settings: %s can be read by other users; keep it to its owner (chmod 600)",
                 qPrintable(path));
    }
#endif
    return DeploymentSettings(std::move(json));
}

QString DeploymentSettings::defaultPath() {
    const QString explicitPath = qEnvironmentVariable("ZENTIL_SETTINGS_FILE");
    if (!explicitPath.isEmpty()) return explicitPath;
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QDir::currentPath();
    return dir + QStringLiteral("/zentil.settings.json");
}

std::shared_ptr<const DeploymentSettings> DeploymentSettings::shared() {
    std::lock_guard lock(deploymentSettingsMutex);
    if (!deploymentSettingsCurrent) {
        QString error;
        const QString path = defaultPath();
        auto loaded = std::make_shared<const DeploymentSettings>(fromFile(path, &error));
        if (!error.isEmpty()) {
            qWarning("deployment settings: %s; using the environment only", qPrintable(error));
        }
        deploymentSettingsCurrent = std::move(loaded);
    }
    return deploymentSettingsCurrent;
}

void DeploymentSettings::setInstance(std::shared_ptr<const DeploymentSettings> settings) {
    std::lock_guard lock(deploymentSettingsMutex);
    deploymentSettingsCurrent = std::move(settings);
}

QByteArray DeploymentSettings::environmentVariable(const QString& key) {
    return "ZENTIL_" + key.toUpper().toLatin1();
}

std::optional<QString> DeploymentSettings::find(const QString& key) const {
    if (useEnvironment_) {
        const QByteArray variable = environmentVariable(key);
        if (qEnvironmentVariableIsSet(variable.constData())) {
            return qEnvironmentVariable(variable.constData());
        }
    }
    const auto it = values_.find(key.toStdString());
    if (it == values_.end()) return std::nullopt;
    return deploymentSettingsText(*it);
}

std::function<std::optional<QString>(const QString&)> DeploymentSettings::source() const {
    return [copy = *this](const QString& key) { return copy.find(key); };
}

ScopedDeploymentSettings::ScopedDeploymentSettings(Json values, bool useEnvironment) {
    {
        std::lock_guard lock(deploymentSettingsMutex);
        previous_ = deploymentSettingsCurrent;
    }
    DeploymentSettings::setInstance(
        std::make_shared<const DeploymentSettings>(std::move(values), useEnvironment));
}

ScopedDeploymentSettings::~ScopedDeploymentSettings() {
    DeploymentSettings::setInstance(std::move(previous_));
}
