#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "initializer/app_state.h"
#include "login/login_state.h"

class AppPreferences;
class LoginUseCase;
class LoginView;
class ShopSwitch;
struct AccountShopsResponse;

// The sign-in page's state machine: the form's state, and the two-step sign-in of LoginUseCase
// with what follows it (the shop's data prepared, then the next page).
//
// A sign-in press is handled once: a second press (Enter and the button together) while one runs
// is dropped. Whatever leaves a half-made session (a failed step, a second step that answers no
// account, a page closed before the sign-in finished, a declined shop switch) rolls back the
// session preferences, the signed-in user and the system address. Whether the shop is another
// one is decided by ShopSwitch from the shop the local data belongs to, never from the session
// that a failed attempt clears; another shop's data goes only after the user confirmed the count
// of unsent orders and a dated copy of the store was made, and nothing is uploaded.
class LoginBloc : public Bloc<LoginState> {
    Q_OBJECT
public:
    struct Environment {
        std::shared_ptr<LoginUseCase> loginUseCase;
        std::shared_ptr<AppPreferences> preferences;
        std::shared_ptr<ShopSwitch> shopSwitch;
        // The device description sent as "device_info".
        std::function<Json()> deviceInfo;
        // The code of the stored device sign-in; none without one.
        std::function<std::optional<QString>()> loginDeviceCode;
        // A device sign-in is stored and it is the shop's cashier.
        std::function<bool()> isCashier;
        // Forgets the signed-in user in memory (UserManager).
        std::function<void()> forgetUser;
        std::function<void()> restoreBaseUrlSystem;
        // Same shop: account options, device options, permissions, e-invoice setting.
        std::vector<SyncOperation> optionSyncs;
        // New shop: the master-data sync list.
        std::function<PairSyncs()> pairSyncs;
    };
    static Environment standardEnvironment();

    LoginBloc(Environment environment, bool isIntroPage, QObject* parent = nullptr);
    ~LoginBloc() override;

    // The intro page the view last came to rest on.
    double currentPage() const { return currentPage_; }
    void setCurrentPage(double page) { currentPage_ = page; }

    // The first request of a sign-in press, by the form's state.
    Json firstRequest(const QString& first, const QString& second) const;
    // The shop request of the second step.
    Json shopRequest(const QString& first, const QString& second,
                     const AccountShopsResponse& shop) const;

private:
    QCoro::Task<void> onInitPage(const LoginPageInitiated& event, Emitter<LoginState>& emitter);
    void onEyeIconPressed(const EyeIconPressed& event, Emitter<LoginState>& emitter);
    QCoro::Task<void> onChangeLoginType(const LoginTypeChanged& event,
                                        Emitter<LoginState>& emitter);
    void onChangeLoginShopCode(const LoginShopCodeChanged& event, Emitter<LoginState>& emitter);
    QCoro::Task<void> onLoginButtonPressed(const LoginButtonPressed& event,
                                           Emitter<LoginState>& emitter);
    QCoro::Task<void> onIntroCompleted(const OnIntroCompleted& event, Emitter<LoginState>& emitter);

    // The second step and what follows it.
    QCoro::Task<void> loginBranch(std::weak_ptr<LoginView> view, Json userRequest, Json shopRequest,
                                  std::int64_t shopId, std::optional<std::int64_t> businessAreas,
                                  bool isNewShop);
    QCoro::Task<void> prepareNewShop(std::weak_ptr<LoginView> view, std::int64_t shopId);
    QCoro::Task<void> runOptionSyncs();
    void openPage(const std::weak_ptr<LoginView>& view);
    // Undoes a half-made session: the session preferences, the signed-in user (when one was
    // published) and the system address.
    QCoro::Task<void> rollBack(bool forgetUser);

    Environment environment_;
    double currentPage_ = 0.0;
};
