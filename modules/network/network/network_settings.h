#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

#include "common/json.h"

// The deployment settings of the HTTP client: hosts per family and environment, backup addresses,
// web and marketing pages, signing keys, time-outs and extra trusted certificate authorities.
// Values come from the embedded defaults, overridden by the deployment settings source and then
// by ZENTIL_<KEY> environment variables.
class NetworkSettings {
public:
    using Source = std::function<std::optional<QString>(const QString& key)>;

    // The embedded defaults only.
    static NetworkSettings defaults();
    // Defaults, then `deploymentSource` (the process-wide DeploymentSettings when not given), then
    // the environment variables.
    static NetworkSettings load(const Source& deploymentSource = {});

    // A copy with the given keys replaced (a JSON object of key -> value).
    NetworkSettings with(const Json& overrides) const;

    QString text(const QString& key) const;
    std::chrono::milliseconds duration(const QString& key) const;

    std::chrono::milliseconds connectTimeout() const;
    std::chrono::milliseconds sendTimeout() const;
    std::chrono::milliseconds receiveTimeout() const;
    // The largest answer body read into memory (downloads to a file are not counted); a larger
    // answer fails instead of filling the memory of the till.
    qint64 maxAnswerBytes() const;
    static constexpr qint64 kDefaultMaxAnswerBytes = 16 * 1024 * 1024;

    // PEM certificates trusted in addition to the system's (a test peer's authority).
    QList<QByteArray> extraCaCertificates;

    const Json& values() const { return values_; }

private:
    Json values_ = Json::object();
};
