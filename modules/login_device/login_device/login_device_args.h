#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

// The arguments of "/login_device": the code to put into the input, if any.
struct LoginDeviceArgs {
    std::optional<QString> deviceCode;

    bool operator==(const LoginDeviceArgs&) const = default;
};

Q_DECLARE_METATYPE(LoginDeviceArgs)
