#pragma once

#include <QString>

#include <optional>

#include "data/base_param.h"

// The device sign-in request: the typed or chosen device code and the push token. The login type
// (2) and the forced sign-out of the device's other session are fixed.
class LoginDeviceParam : public BaseParam {
public:
    LoginDeviceParam(QString deviceCode, std::optional<QString> pushId = std::nullopt)
        : deviceCode(std::move(deviceCode)), pushId(std::move(pushId)) {}

    // "login_type", "device_code", "device_id" (this computer's, `thisDeviceId`), "app_type",
    // "force_logout", and "push_id" only when there is a token.
    Json toMap(const QString& thisDeviceId) const;
    Json toMap() const override { return toMap(QString()); }

    QString deviceCode;
    std::optional<QString> pushId;

    static constexpr int kLoginType = 2;
    static constexpr int kAppType = 2;
};
