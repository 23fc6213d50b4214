#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

#include "common/bloc/bloc.h"
#include "common/input/text_controller.h"
#include "common/enums/screen_enums.h"

// The device sign-in page's state: it never changes (the handler only acts), so states always
// compare equal.
struct LoginDeviceState {
    ScreenState screenState = ScreenState::loading;
    QString message;

    bool operator==(const LoginDeviceState&) const = default;
};

struct LoginDeviceEvent {};
struct LoginDeviceButtonPressed : LoginDeviceEvent {
    QPointer<QWidget> context;
};

// Signs the computer in as one of the shop's devices by the code in its text controller. A second
// press while a sign-in runs is dropped, so a double press (or the button and a completed input)
// starts one sign-in.
class LoginDeviceBloc : public Bloc<LoginDeviceState> {
    Q_OBJECT
public:
    struct Environment {
        // True when signed in; false when the code's device kind is not for this edition.
        std::function<QCoro::Task<bool>(QString code)> deviceLogin;
        std::function<void(QWidget*)> showLoading;
        std::function<void()> closeLoading;
        std::function<void(const QString&)> toastError;
        // Logs the failure and shows its message when it may be shown.
        std::function<void(std::exception_ptr)> reportError;
        // Opens "/login" on top of the page.
        std::function<void(QWidget*)> openLogin;

        static Environment standard();
    };

    explicit LoginDeviceBloc(Environment environment = Environment::standard(),
                             QObject* parent = nullptr);

    TextController& controller() { return controller_; }
    // The longest code a device has, after every whitespace character is removed.
    static constexpr int kMaxCodeLength = 12;
    static QString withoutWhitespace(const QString& text);

private:
    QCoro::Task<void> onLoginButtonPressed(const LoginDeviceButtonPressed& event,
                                           Emitter<LoginDeviceState>& emit);

    Environment env_;
    TextController controller_;
};
