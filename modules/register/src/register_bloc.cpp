#include "register/register_bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "common/utils/text_helpers.h"
#include "common/utils/validation_utils.h"
#include "data/app_preferences.h"
#include "data/pref_keys.h"
#include "domain/location_use_case.h"
#include "domain/login_use_case.h"
#include "domain/register_use_case.h"
#include "domain/shop_device_use_case.h"
#include "initializer/app_bloc.h"
#include "login/shop_switch.h"
#include "network/models/login_response.h"
#include "network/rest_api_client.h"
#include "register/register_view.h"
#include "resources/s.h"

namespace {

const QString kRegisterDefaultDial = QStringLiteral("+84");

std::shared_ptr<RegisterView> registerMounted(const std::weak_ptr<RegisterView>& view) {
    std::shared_ptr<RegisterView> shown = view.lock();
    return shown && shown->isMounted() ? shown : nullptr;
}

void registerCloseLoading(const std::weak_ptr<RegisterView>& view) {
    if (const auto shown = view.lock()) shown->closeLoading();
}

void registerToast(const std::weak_ptr<RegisterView>& view, const QString& message) {
    if (const auto shown = registerMounted(view)) shown->showToastError(message);
}

// Publishes only a state that differs from the current one.
void registerPublish(const RegisterState& current, Emitter<RegisterState>& emitter,
                     RegisterState next) {
    if (!(next == current)) emitter(std::move(next));
}

template <class T>
QCoro::Task<std::optional<T>> registerLoad(QCoro::Task<T> load) {
    try {
        co_return co_await std::move(load);
    } catch (...) {
        LogUtils::error(std::current_exception());
        co_return std::nullopt;
    }
}

QCoro::Task<void> registerRemovePending(std::shared_ptr<AppPreferences> preferences) {
    co_await preferences->remove(QString::fromLatin1(PrefKeys::kStartupSyncPending));
}

}  // namespace

QString businessEntityName(BusinessEntity entity) {
    const S texts = S::current();
    return entity == BusinessEntity::enterprise ? texts.enterprise() : texts.businessHousehold();
}

RegisterBloc::Environment RegisterBloc::standardEnvironment() {
    ServiceLocator& locator = ServiceLocator::instance();
    Environment env;
    env.registerUseCase = locator.getOrNull<RegisterUseCase>();
    env.locationUseCase = locator.getOrNull<LocationUseCase>();
    env.loginUseCase = locator.getOrNull<LoginUseCase>();
    env.createDeviceAndLogin = []() -> QCoro::Task<void> {
        if (const auto devices = ServiceLocator::instance().getOrNull<ShopDeviceUseCase>()) {
            co_await devices->createDeviceAndLogin();
        }
    };
    env.preferences = locator.getOrNull<AppPreferences>();
    env.shopSwitch = ShopSwitch::standard();
    env.deviceInfo = [] {
        const auto info = ServiceLocator::instance().getOrNull<AppInfo>();
        return info ? info->deviceInfo : Json::object();
    };
    env.forgetUser = [] { UserManager::instance().clear(); };
    env.restoreBaseUrlSystem = [] { RestApiClient::instance().restoreBaseUrlSystem(); };
    env.pairSyncs = []() -> PairSyncs {
        const auto app = ServiceLocator::instance().getOrNull<AppBloc>();
        return app ? app->state().pairSyncs : nullptr;
    };
    env.shopId = [] { return CommonFunc::getShopId(); };
    return env;
}

RegisterBloc::RegisterBloc(Environment environment, QObject* parent)
    : Bloc<RegisterState>(RegisterState{}, parent), environment_(std::move(environment)) {
    on<OnInitRegisterPage>(&RegisterBloc::onInit, BlocConcurrency::concurrent());
    on<RegisterCountryCodeChanged>(
        [this](const RegisterCountryCodeChanged& event, Emitter<RegisterState>& emitter) {
            RegisterState next = state().next();
            next.countryCode = event.countryCode;
            registerPublish(state(), emitter, next);
        },
        BlocConcurrency::concurrent());
    // A second press while a request of the same kind runs does nothing.
    on<OnValidatePhoneNumber>(&RegisterBloc::onValidatePhoneNumber, BlocConcurrency::droppable());
    on<OnVerifyOtp>(&RegisterBloc::onVerifyOtp, BlocConcurrency::droppable());
    on<OnChangeMessageError>(
        [this](const OnChangeMessageError& event, Emitter<RegisterState>& emitter) {
            RegisterState next = state().next();
            next.messageError = event.message;
            registerPublish(state(), emitter, next);
        },
        BlocConcurrency::restartable());
    on<OnRegisterAccount>(&RegisterBloc::onRegisterAccount, BlocConcurrency::droppable());
    on<OnChangeBusinessEntity>(
        [this](const OnChangeBusinessEntity& event, Emitter<RegisterState>& emitter) {
            RegisterState next = state().next();
            next.businessEntity = event.entity;
            registerPublish(state(), emitter, next);
        },
        BlocConcurrency::concurrent());
    on<OnChangeBusinessType>(
        [this](const OnChangeBusinessType& event, Emitter<RegisterState>& emitter) {
            RegisterState next = state().next();
            next.selectedBusinessType = event.type;
            next.selectedSubBusinessType = event.sub;
            registerPublish(state(), emitter, next);
        },
        BlocConcurrency::concurrent());
    on<OnChangeProvince>(
        [this](const OnChangeProvince& event, Emitter<RegisterState>& emitter) {
            RegisterState next = state().next();
            next.userProvince = event.province;
            registerPublish(state(), emitter, next);
        },
        BlocConcurrency::concurrent());
    on<OnChangeLocation>(&RegisterBloc::onChangeLocation, BlocConcurrency::concurrent());
    on<OnBusinessTypesLoaded>(
        [this](const OnBusinessTypesLoaded& event, Emitter<RegisterState>& emitter) {
            if (!state().businessTypeList.isEmpty()) return;
            RegisterState next = state().next();
            next.businessTypeList = event.types;
            registerPublish(state(), emitter, next);
        },
        BlocConcurrency::concurrent());
    on<OnChangeRegisterStep>(
        [this](const OnChangeRegisterStep& event, Emitter<RegisterState>& emitter) {
            RegisterState next = state().next();
            next.step = event.step;
            registerPublish(state(), emitter, next);
        },
        BlocConcurrency::concurrent());
    on<OnChangeObscureText>(
        [this](const OnChangeObscureText&, Emitter<RegisterState>& emitter) {
            RegisterState next = state().next();
            next.obscureText = !state().obscureText;
            registerPublish(state(), emitter, next);
        },
        BlocConcurrency::concurrent());
    on<OnChangeAgreeTerms>(
        [this](const OnChangeAgreeTerms&, Emitter<RegisterState>& emitter) {
            RegisterState next = state().next();
            next.agreeTerms = !state().agreeTerms;
            registerPublish(state(), emitter, next);
        },
        BlocConcurrency::concurrent());
}

RegisterBloc::~RegisterBloc() = default;

QString RegisterBloc::userName() const {
    return phoneText.startsWith(QLatin1Char('0')) ? phoneText : QStringLiteral("0") + phoneText;
}

QString RegisterBloc::phoneNumber() const {
    const QString dial = state().countryCode && !state().countryCode->dialCode.isEmpty()
                             ? state().countryCode->dialCode
                             : kRegisterDefaultDial;
    return CommonFunc::formatPhoneNumber(dial + phoneText);
}

QString RegisterBloc::phoneMessage(const QString& text) const {
    const S texts = S::current();
    if (text.isEmpty()) return texts.phoneNumberNotEmpty();
    const QString dial = state().countryCode && !state().countryCode->dialCode.isEmpty()
                             ? state().countryCode->dialCode
                             : kRegisterDefaultDial;
    return ValidationUtils::isValidPhoneNumberWithCountryCode(dial + text)
               ? QString()
               : texts.phoneNumberInvalid();
}

QString RegisterBloc::maskPhoneNumber(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    }
    if (digits.size() < 3) return digits;
    const int hidden = int(digits.size()) - 3;
    QString out;
    for (int i = 0; i < hidden; ++i) {
        if (i > 0 && i % 4 == 0) out += QLatin1Char(' ');
        out += QLatin1Char('*');
    }
    return out + QLatin1Char(' ') + digits.right(3);
}

RegisterParam RegisterBloc::registerParam() const {
    const RegisterState& s = state();
    RegisterParam param;
    param.username = userName();
    param.phone = phoneNumber();
    param.password = passwordText;
    param.shopName = shopNameText;
    param.mainType = s.selectedBusinessType ? s.selectedBusinessType->mainType : std::nullopt;
    param.businessAreas =
        s.selectedSubBusinessType ? s.selectedSubBusinessType->type : std::nullopt;
    param.inviteCode = referralCodeText;
    if (s.userLocation) {
        param.countryId = s.userLocation->id;
        param.countryName = s.userLocation->name;
    }
    if (const auto& area = s.userProvince) {
        if (area->code) {
            param.regionId = area->code;
            param.regionName = area->fullName;
        } else {
            param.regionId = area->regionId;
            param.regionName = area->regionName;
        }
        if (area->townId) {
            param.townId = area->townId;
            param.townName = area->townName;
        }
    }
    param.otpCode = codeText;
    if (s.businessEntity) param.businessEntity = static_cast<std::int64_t>(*s.businessEntity);
    param.email = emailText;
    return param;
}

QCoro::Task<void> RegisterBloc::onInit(const OnInitRegisterPage&, Emitter<RegisterState>& emitter) {
    if (!environment_.locationUseCase || !environment_.registerUseCase) co_return;
    // Three loads at once; each one that fails is reported and leaves only its own list empty.
    auto countries = registerLoad(environment_.locationUseCase->getListCountry(Json::object()));
    auto types = registerLoad(environment_.registerUseCase->getBusinessType());
    Json vietnam = Json::object();
    vietnam["country_code"] = "VN";
    auto areas = registerLoad(environment_.locationUseCase->getProvincesUnified(vietnam, true));
    const std::optional<QList<LocationDto>> countryList = co_await std::move(countries);
    const std::optional<QList<BusinessTypeDto>> typeList = co_await std::move(types);
    const std::optional<QList<UnifiedProvinceDto>> areaList = co_await std::move(areas);
    RegisterState next = state().next();
    if (typeList) next.businessTypeList = *typeList;
    if (areaList) next.listProvince = *areaList;
    if (countryList) {
        next.listLocation = *countryList;
        for (const LocationDto& country : *countryList) {
            if (country.code == QLatin1String("VN")) {
                next.userLocation = country;
                break;
            }
        }
    }
    registerPublish(state(), emitter, next);
}

QCoro::Task<void> RegisterBloc::reloadBusinessTypesIfEmpty() {
    if (!state().businessTypeList.isEmpty() || !environment_.registerUseCase) co_return;
    QPointer<RegisterBloc> self(this);
    const auto types = co_await registerLoad(environment_.registerUseCase->getBusinessType());
    if (!self || !types || self->isClosed()) co_return;
    if (!types->isEmpty()) self->add(OnBusinessTypesLoaded{*types});
}

QCoro::Task<void> RegisterBloc::onValidatePhoneNumber(const OnValidatePhoneNumber& event,
                                                      Emitter<RegisterState>& emitter) {
    const std::weak_ptr<RegisterView> view = event.view;
    if (!event.resend) {
        const auto shown = registerMounted(view);
        if (!shown || !shown->validateForm()) co_return;
        if (!state().messageError.isEmpty()) co_return;
    }
    if (!state().agreeTerms) {
        registerToast(view, S::current().acceptPrivacyAndTermsNotice());
        co_return;
    }
    if (const auto shown = registerMounted(view)) shown->showLoading();
    try {
        if (!event.resend) co_await environment_.registerUseCase->checkInfoRegister(phoneNumber());
        co_await environment_.registerUseCase->verifyPhoneNumber(phoneNumber());
        RegisterState next = state().next();
        next.step = RegistrationStep::verifyPhoneNumber;
        next.rebuildCountDown = event.resend;
        registerPublish(state(), emitter, next);
    } catch (...) {
        if (const auto shown = view.lock()) shown->reportError(std::current_exception());
    }
    registerCloseLoading(view);
}

QCoro::Task<void> RegisterBloc::onVerifyOtp(const OnVerifyOtp& event,
                                            Emitter<RegisterState>& emitter) {
    const std::weak_ptr<RegisterView> view = event.view;
    const auto shown = registerMounted(view);
    if (!shown || !shown->validateForm()) co_return;
    shown->showLoading();
    try {
        co_await environment_.registerUseCase->verifyOtp(phoneNumber(), codeText);
        RegisterState next = state().next();
        next.step = RegistrationStep::registerInfo;
        registerPublish(state(), emitter, next);
    } catch (...) {
        if (const auto still = view.lock()) still->reportError(std::current_exception());
    }
    registerCloseLoading(view);
}

QCoro::Task<void> RegisterBloc::onChangeLocation(const OnChangeLocation& event,
                                                 Emitter<RegisterState>& emitter) {
    if (state().userLocation && state().userLocation->code == event.location.code) co_return;
    if (const auto shown = registerMounted(event.view)) shown->showLoading();
    RegisterState next = state().next();
    next.userLocation = event.location;
    next.userProvince.reset();
    registerPublish(state(), emitter, next);
    try {
        Json map = Json::object();
        const std::optional<std::int64_t> shop =
            environment_.shopId ? environment_.shopId() : std::nullopt;
        map["shop_id"] = shop ? Json(*shop) : Json();
        map["country_code"] = event.location.code.toStdString();
        const QList<UnifiedProvinceDto> areas =
            co_await environment_.locationUseCase->getProvincesUnified(
                map, event.location.code == QLatin1String("VN"));
        RegisterState loaded = state().next();
        loaded.listProvince = areas;
        registerPublish(state(), emitter, loaded);
    } catch (...) {
        if (const auto shown = event.view.lock()) shown->reportError(std::current_exception());
    }
    registerCloseLoading(event.view);
}

QCoro::Task<void> RegisterBloc::onRegisterAccount(const OnRegisterAccount& event,
                                                  Emitter<RegisterState>&) {
    const std::weak_ptr<RegisterView> view = event.view;
    const auto shown = registerMounted(view);
    if (!shown || !shown->validateForm()) co_return;
    const S texts = S::current();
    if (!state().selectedBusinessType) {
        shown->showToastError(texts.pleaseSelectBusinessField());
        co_return;
    }
    if (!state().businessEntity) {
        shown->showToastError(texts.pleaseSelectBusinessEntity());
        co_return;
    }
    shown->showLoading();
    QPointer<RegisterBloc> self(this);
    std::exception_ptr failure;
    try {
        if (!registered_) {
            co_await environment_.registerUseCase->registerAccount(registerParam());
            // The account exists from here on: a retry must sign in, not register again.
            registered_ = std::make_pair(userName(), passwordText);
        }
        const QString user = registered_->first;
        const QString pass = registered_->second;
        Json first = Json::object();
        first["user"] = user.toStdString();
        first["pass"] = pass.toStdString();
        first["device_info"] = environment_.deviceInfo ? environment_.deviceInfo() : Json::object();
        const UserLoginResult result = co_await environment_.loginUseCase->userLogin(first);
        if (!result.shop || !result.shop->shopId) {
            registerCloseLoading(view);
            registerToast(view, texts.accountWrongBranch());
            co_return;
        }
        const std::int64_t shopId = *result.shop->shopId;
        const bool isNewShop =
            !environment_.shopSwitch || environment_.shopSwitch->isNewShop(shopId);
        if (environment_.shopSwitch) {
            // Named before the co_await: g++ 12 destroys a closure temporary of a co_await
            // expression twice.
            std::function<QCoro::Task<bool>(std::int64_t)> ask =
                [view](std::int64_t unsent) -> QCoro::Task<bool> {
                registerCloseLoading(view);
                bool confirmed = false;
                if (const auto asking = registerMounted(view))
                    confirmed = co_await asking->confirmShopSwitch(unsent);
                if (confirmed && registerMounted(view)) registerMounted(view)->showLoading();
                co_return confirmed;
            };
            const bool allowed =
                co_await environment_.shopSwitch->mayReplaceLocalData(shopId, std::move(ask));
            if (!allowed) {
                co_await rollBack();
                co_return;
            }
        }
        Json shopRequest = Json::object();
        shopRequest["user"] = user.toStdString();
        shopRequest["pass"] = pass.toStdString();
        shopRequest["shop_id"] = shopId;
        shopRequest["account_id"] = result.shop->accountId ? Json(*result.shop->accountId) : Json();
        const LoginResponse answer = co_await environment_.loginUseCase->login(shopRequest);
        if (!answer.id) {
            registerCloseLoading(view);
            co_await rollBack();
            registerToast(view, texts.accountDoesNotExist());
            co_return;
        }
        environment_.loginUseCase->saveUserLogin(answer, result.businessAreas, {});
        // The master data sync reads this computer's device options: the device sign-in must
        // have finished first.
        if (environment_.createDeviceAndLogin) co_await environment_.createDeviceAndLogin();
        if (environment_.shopSwitch) co_await environment_.shopSwitch->switchTo(shopId);
        registerCloseLoading(view);
        if (!self) co_return;
        if (isNewShop) {
            if (environment_.preferences) {
                co_await environment_.preferences->setBool(
                    QString::fromLatin1(PrefKeys::kStartupSyncPending), true);
            }
            const auto showing = registerMounted(view);
            if (!self || !showing) co_return;
            const std::shared_ptr<AppPreferences> preferences = environment_.preferences;
            showing->openSyncDialog(
                environment_.pairSyncs ? environment_.pairSyncs() : nullptr, [self, preferences] {
                    if (preferences)
                        runGuarded(registerRemovePending(preferences), "sync pending flag");
                    if (self)
                        self->add(OnChangeRegisterStep{RegistrationStep::registrationComplete});
                });
        } else {
            add(OnChangeRegisterStep{RegistrationStep::registrationComplete});
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        registerCloseLoading(view);
        if (self) co_await rollBack();
        if (const auto still = view.lock())
            still->reportError(failure, QStringLiteral("Register Failed"));
    }
}

QCoro::Task<void> RegisterBloc::rollBack() {
    if (environment_.preferences) co_await environment_.preferences->clear();
    if (environment_.forgetUser) environment_.forgetUser();
    if (environment_.restoreBaseUrlSystem) environment_.restoreBaseUrlSystem();
}
