#include "network/network_settings.h"

#include <QFile>

#include "common/deployment_settings.h"
#include "utils/json_read.h"

extern const char* const kNetworkSettingsDefaultsJson;

NetworkSettings NetworkSettings::defaults() {
    static const Json parsed = [] {
        Json json = Json::parse(kNetworkSettingsDefaultsJson, nullptr, false);
        if (!json.is_object()) return Json(Json::object());
        json.erase("_comment");
        return json;
    }();
    NetworkSettings settings;
    settings.values_ = parsed;
    return settings;
}

NetworkSettings NetworkSettings::load(const Source& givenSource) {
    const Source deploymentSource =
        givenSource ? givenSource : DeploymentSettings::instance().source();
    NetworkSettings settings = defaults();
    for (auto it = settings.values_.begin(); it != settings.values_.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        const QByteArray variable = "ZENTIL_" + key.toUpper().toLatin1();
        std::optional<QString> value;
        if (qEnvironmentVariableIsSet(variable.constData())) {
            value = qEnvironmentVariable(variable.constData());
        } else if (deploymentSource) {
            value = deploymentSource(key);
        }
        if (!value) continue;
        if (it.value().is_number_integer()) {
            bool ok = false;
            const qint64 number = value->trimmed().toLongLong(&ok);
            if (ok) it.value() = number;
        } else {
            it.value() = value->toStdString();
        }
    }
    const QString caFile = settings.text(QStringLiteral("tls_extra_ca_file"));
    if (!caFile.isEmpty()) {
        QFile file(caFile);
        if (file.open(QIODevice::ReadOnly)) {
            settings.extraCaCertificates << file.readAll();
        } else {
            qWarning("network: cannot read the extra certificate authority file %s",
                     qPrintable(caFile));
        }
    }
    return settings;
}

NetworkSettings NetworkSettings::with(const Json& overrides) const {
    NetworkSettings copy = *this;
    if (overrides.is_object()) {
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            copy.values_[it.key()] = it.value();
        }
    }
    return copy;
}

QString NetworkSettings::text(const QString& key) const {
    return json_read::getString(json_read::member(values_, key.toStdString().c_str()))
        .value_or(QString());
}

std::chrono::milliseconds NetworkSettings::duration(const QString& key) const {
    return std::chrono::milliseconds(
        json_read::getInt(json_read::member(values_, key.toStdString().c_str())).value_or(0));
}

std::chrono::milliseconds NetworkSettings::connectTimeout() const {
    return duration(QStringLiteral("http_connect_timeout_ms"));
}

std::chrono::milliseconds NetworkSettings::sendTimeout() const {
    return duration(QStringLiteral("http_send_timeout_ms"));
}

std::chrono::milliseconds NetworkSettings::receiveTimeout() const {
    return duration(QStringLiteral("http_receive_timeout_ms"));
}

qint64 NetworkSettings::maxAnswerBytes() const {
    const qint64 value =
        json_read::getInt(json_read::member(values_, "http_max_answer_bytes")).value_or(0);
    return value > 0 ? value : kDefaultMaxAnswerBytes;
}
