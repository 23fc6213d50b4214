#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/services/app_environment.h"

class DeploymentSettings;

// The channel service's connection settings for one environment, all deployment settings:
// "pusher_key_<environment>" (production, pre_release, development), "pusher_host_production"
// (production and pre-release share it) and "pusher_host_development", "pusher_port" (443
// unless set), and "pusher_auth_hosts_<environment>": the hosts ("host", "host:port" or
// "*.domain") that may receive the bearer token as the channel-authorisation endpoint. The
// authorisation host itself arrives from the server at sign-in ("wsAuthDomain"); it is used only
// when the deployment lists it. Extra trusted authorities come from "tls_extra_ca_file".
struct PusherConstants {
    QString pusherKey;
    QString pusherHost;
    quint16 pusherPort = 443;
    QStringList allowedAuthHosts;
    QList<QByteArray> extraCaCertificates;

    static PusherConstants forEnvironment(AppEnvironment environment, const DeploymentSettings& settings);
    // The process's environment and deployment settings.
    static PusherConstants current();

    // "https://" + the "wsAuthDomain" preference + "/api/web-socket/user-auth".
    static QString pusherAuthEndPoint(const QString& wsAuthDomain);
    // Whether the authorisation endpoint's host (with its port, as "wsAuthDomain" holds it) is
    // one the deployment lists. An empty or malformed host never is.
    bool isAllowedAuthHost(const QString& wsAuthDomain) const;
};
