#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <tuple>

class LoginView;

// The sign-in form's state: which form is shown, whether the secret is masked, whether the
// introduction is shown.
struct LoginState {
    bool obscureText = true;
    // 1 the account form (or shop-code form), 2 the PIN form.
    int loginType = 1;
    // Opened for an account sign-in on an installation without a device sign-in.
    bool isLoginAdmin = false;
    bool isLoginShopCode = false;
    bool isIntroPage = false;

    LoginState copyWith(std::optional<bool> obscureText = {}, std::optional<int> loginType = {},
                        std::optional<bool> isLoginAdmin = {},
                        std::optional<bool> isLoginShopCode = {},
                        std::optional<bool> isIntroPage = {}) const {
        LoginState next = *this;
        if (obscureText) next.obscureText = *obscureText;
        if (loginType) next.loginType = *loginType;
        if (isLoginAdmin) next.isLoginAdmin = *isLoginAdmin;
        if (isLoginShopCode) next.isLoginShopCode = *isLoginShopCode;
        if (isIntroPage) next.isIntroPage = *isIntroPage;
        return next;
    }
    auto props() const {
        return std::tie(obscureText, loginType, isLoginAdmin, isLoginShopCode, isIntroPage);
    }
    bool operator==(const LoginState& other) const { return props() == other.props(); }
};

struct LoginPageInitiated {
    bool isLoginAdmin = false;
};
struct EyeIconPressed {};
struct LoginTypeChanged {};
struct LoginShopCodeChanged {
    bool isLoginShopCode = false;
};
// The sign-in press: the first field (user name, shop code or PIN), the second (password or
// PIN of the shop-code form) and the screen that sent it; the screen is gone once it closed.
struct LoginButtonPressed {
    QString first;
    QString second;
    std::weak_ptr<LoginView> view;
};
struct OnIntroCompleted {};
