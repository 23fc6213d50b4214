#include "socket_manager/pusher_constants.h"

#include <QFile>
#include <QUrl>

#include "common/deployment_settings.h"

namespace {

QString pusherEnvironmentSuffix(AppEnvironment environment) {
    switch (environment) {
    case AppEnvironment::production: return QStringLiteral("production");
    case AppEnvironment::preRelease: return QStringLiteral("pre_release");
    case AppEnvironment::dev: return QStringLiteral("development");
    }
    return QStringLiteral("production");
}

}  // namespace

PusherConstants PusherConstants::forEnvironment(AppEnvironment environment, const DeploymentSettings& settings) {
    PusherConstants constants;
    const QString suffix = pusherEnvironmentSuffix(environment);
    constants.pusherKey = settings.value(QStringLiteral("pusher_key_") + suffix).trimmed();
    constants.pusherHost = settings
                               .value(environment == AppEnvironment::dev ? QStringLiteral("pusher_host_development")
                                                                         : QStringLiteral("pusher_host_production"))
                               .trimmed();
    bool ok = false;
    const uint port = settings.value(QStringLiteral("pusher_port")).trimmed().toUInt(&ok);
    if (ok && port > 0 && port <= 65535) constants.pusherPort = quint16(port);
    for (const QString& host : settings.value(QStringLiteral("pusher_auth_hosts_") + suffix).split(QLatin1Char(','))) {
        if (!host.trimmed().isEmpty()) constants.allowedAuthHosts << host.trimmed().toLower();
    }
    const QString caFile = settings.value(QStringLiteral("tls_extra_ca_file"));
    if (!caFile.isEmpty()) {
        QFile file(caFile);
        if (file.open(QIODevice::ReadOnly)) constants.extraCaCertificates << file.readAll();
    }
    return constants;
}

PusherConstants PusherConstants::current() {
    return forEnvironment(CommonValue::currentEnvironment(), DeploymentSettings::instance());
}

QString PusherConstants::pusherAuthEndPoint(const QString& wsAuthDomain) {
    return QStringLiteral("https://") + wsAuthDomain + QStringLiteral("/api/web-socket/user-auth");
}

bool PusherConstants::isAllowedAuthHost(const QString& wsAuthDomain) const {
    // Parsed as an address so that "evil.example@good.example" or a path cannot pass as a host.
    const QUrl url(QStringLiteral("https://") + wsAuthDomain);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || !url.path().isEmpty() ||
        url.hasQuery() || url.hasFragment()) {
        return false;
    }
    const QString host = url.host().toLower();
    const QString withPort = url.port() >= 0 ? host + QLatin1Char(':') + QString::number(url.port()) : host;
    for (const QString& allowed : allowedAuthHosts) {
        if (allowed.startsWith(QLatin1String("*."))) {
            if (host.endsWith(allowed.mid(1))) return true;
        } else if (allowed == host || allowed == withPort) {
            return true;
        }
    }
    return false;
}
