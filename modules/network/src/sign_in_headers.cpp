#include "network/sign_in_headers.h"

#include "common/utils/text_helpers.h"
#include "network/network_environment.h"

QString deviceNameHeaderText(const QString& deviceName) {
    return CommonFunc::replaceNoPrintable(CommonFunc::removeDiacritics(deviceName));
}

HttpHeaders signInHeaders(const DeviceIdentity& identity, const QString& accessToken) {
    HttpHeaders headers;
    headers.set(QStringLiteral("Device-Id"), identity.deviceId.toStdString());
    headers.set(QStringLiteral("Device-Name"),
                deviceNameHeaderText(identity.deviceName).toStdString());
    headers.set(QStringLiteral("OS-Version"), identity.osVersion.toStdString());
    headers.set(QStringLiteral("Build-Version"), identity.versionName.toStdString());
    headers.set(QStringLiteral("App-Name"), "Fnb");
    headers.set(QStringLiteral("Authorization"),
                (QStringLiteral("Bearer ") + accessToken).toStdString());
    return headers;
}
