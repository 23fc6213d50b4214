#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <tuple>

class TextController;
namespace QCoro {
template <typename T>
class Task;
}

// Only the full check is in use; the page looks the same whatever the mode.
enum class AuthenticationMode { fullAuthentication };

struct ConfirmAuthenState {
    static constexpr int kAccount = 1;
    static constexpr int kPin = 2;

    bool obscureText = true;
    int loginType = kAccount;

    ConfirmAuthenState copyWith(std::optional<int> loginType = {},
                                std::optional<bool> obscureText = {}) const {
        return {obscureText.value_or(this->obscureText), loginType.value_or(this->loginType)};
    }
    auto props() const { return std::tie(obscureText, loginType); }
    bool operator==(const ConfirmAuthenState& o) const { return props() == o.props(); }
};

// What the check decided: passed (the caller's action runs), or refused with the toast to show
// (none: say nothing, the page stays for another try).
struct ConfirmAuthenVerdict {
    bool passed = false;
    std::optional<QString> error;
};

// The re-authentication page's state and its check. The check itself (local staff records,
// then the server) lives with the sign-in services, which register it at start through
// setAuthenticator; the page shows the loading layer around it and the refusal it gives.
class ConfirmAuthenCubit : public QObject {
    Q_OBJECT
public:
    // loginType, then the user name (the PIN in PIN mode) and the password as typed.
    using Authenticator = std::function<QCoro::Task<ConfirmAuthenVerdict>(
        int loginType, QString userNameOrPin, QString password)>;
    static void setAuthenticator(Authenticator authenticator);
    static Authenticator registeredAuthenticator();

    explicit ConfirmAuthenCubit(Authenticator authenticator = registeredAuthenticator(),
                                QObject* parent = nullptr);
    ~ConfirmAuthenCubit() override;

    const ConfirmAuthenState& state() const { return state_; }
    // The user name, or the PIN in PIN mode.
    TextController* userNameController() const { return userName_; }
    TextController* passwordController() const { return password_; }
    bool isChecking() const { return checking_; }

    // Empties both fields: a half-typed password never turns into a PIN.
    void changeLoginType(int type);
    void changeObscureText();
    // Runs the check once at a time (a sixth PIN digit during a running check is dropped) and
    // calls onSuccess when it passed. A failure thrown by the check is logged; the page stays.
    QCoro::Task<void> performAuthentication(std::function<void()> onSuccess);

signals:
    void stateChanged(const ConfirmAuthenState& state);

private:
    void emitState(const ConfirmAuthenState& state);

    Authenticator authenticator_;
    ConfirmAuthenState state_;
    TextController* userName_;
    TextController* password_;
    bool checking_ = false;
};
