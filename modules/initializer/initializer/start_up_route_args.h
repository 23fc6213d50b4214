#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

// The arguments the start-up and the sign-out hand to the sign-in page "/login". They travel in
// the route's QVariant.
struct LoginPageArgs {
    // Signed in with an account but no shop device.
    bool isLoginAdmin = false;
    // The signed-in device's code; none without a device.
    std::optional<QString> deviceCode;
    // Show the introduction first.
    bool isIntroPage = false;

    bool operator==(const LoginPageArgs&) const = default;
};

// The arguments of the cashier selection "/select_cashier". Its route closes with the chosen
// cashier device, or without a value.
struct SelectCashierPageArgs {
    // Connect to the chosen cashier before closing.
    bool isConnectCashier = true;
    // The app bar's leading control is a back arrow that signs out.
    bool isShowLogout = false;

    bool operator==(const SelectCashierPageArgs&) const = default;
};

Q_DECLARE_METATYPE(LoginPageArgs)
Q_DECLARE_METATYPE(SelectCashierPageArgs)
