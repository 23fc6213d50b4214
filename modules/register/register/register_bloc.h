#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "initializer/app_state.h"
#include "register/register_state.h"

class AppPreferences;
class LocationUseCase;
class LoginUseCase;
class RegisterUseCase;
class ShopSwitch;
struct RegisterParam;

// The registration page's state machine: the phone number and its one-time code, the shop's
// details, the account's creation and the sign-in to the new shop.
//
// Once the server created the account, a retry after a failed sign-in signs in with the
// credentials the account was created with instead of registering again. The device sign-in of
// the new shop is awaited before the master data is synced, and the data of another shop is
// cleared (after confirmation and a dated copy) as at sign-in. The opening loads are separate:
// one that fails leaves the others' lists, and the business types are asked again when the
// owner opens the business field while the list is still empty.
class RegisterBloc : public Bloc<RegisterState> {
    Q_OBJECT
public:
    struct Environment {
        std::shared_ptr<RegisterUseCase> registerUseCase;
        std::shared_ptr<LocationUseCase> locationUseCase;
        std::shared_ptr<LoginUseCase> loginUseCase;
        // ShopDeviceUseCase::createDeviceAndLogin: this computer becomes the shop's cashier.
        std::function<QCoro::Task<void>()> createDeviceAndLogin;
        std::shared_ptr<AppPreferences> preferences;
        std::shared_ptr<ShopSwitch> shopSwitch;
        std::function<Json()> deviceInfo;
        std::function<void()> forgetUser;
        std::function<void()> restoreBaseUrlSystem;
        std::function<PairSyncs()> pairSyncs;
        // The shop id stored on this installation (CommonFunc::getShopId).
        std::function<std::optional<std::int64_t>()> shopId;
    };
    static Environment standardEnvironment();

    explicit RegisterBloc(Environment environment, QObject* parent = nullptr);
    ~RegisterBloc() override;

    // The six texts the views bind to.
    QString phoneText;
    QString codeText;
    QString shopNameText;
    QString passwordText;
    QString emailText;
    QString referralCodeText;

    // The phone text with a leading 0: the new account's user name.
    QString userName() const;
    // The dial code (+84 when none chosen) and the phone text in international form.
    QString phoneNumber() const;
    // The registration request from the state and the texts.
    RegisterParam registerParam() const;
    // The phone check's message for the text: empty when valid.
    QString phoneMessage(const QString& text) const;
    // "**** *** 678": the masked form of a phone text.
    static QString maskPhoneNumber(const QString& text);
    // Loads the business types again when the list is still empty (a failed opening load).
    QCoro::Task<void> reloadBusinessTypesIfEmpty();

private:
    QCoro::Task<void> onInit(const OnInitRegisterPage& event, Emitter<RegisterState>& emitter);
    QCoro::Task<void> onValidatePhoneNumber(const OnValidatePhoneNumber& event,
                                            Emitter<RegisterState>& emitter);
    QCoro::Task<void> onVerifyOtp(const OnVerifyOtp& event, Emitter<RegisterState>& emitter);
    QCoro::Task<void> onRegisterAccount(const OnRegisterAccount& event,
                                        Emitter<RegisterState>& emitter);
    QCoro::Task<void> onChangeLocation(const OnChangeLocation& event,
                                       Emitter<RegisterState>& emitter);
    QCoro::Task<void> rollBack();

    Environment environment_;
    // The credentials the server created an account with; a retry signs in with them.
    std::optional<std::pair<QString, QString>> registered_;
};
