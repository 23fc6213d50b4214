#include "login/login_bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "data/app_preferences.h"
#include "data/pref_keys.h"
#include "domain/login_use_case.h"
#include "domain/setting_use_case.h"
#include "domain/shop_device_use_case.h"
#include "initializer/app_bloc.h"
#include "login/login_view.h"
#include "login/shop_switch.h"
#include "network/models/account_shops_response.h"
#include "network/models/login_response.h"
#include "network/rest_api_client.h"
#include "resources/s.h"

namespace {

QString loginKey(const char* key) {
    return QString::fromLatin1(key);
}

std::shared_ptr<LoginView> loginMounted(const std::weak_ptr<LoginView>& view) {
    std::shared_ptr<LoginView> shown = view.lock();
    return shown && shown->isMounted() ? shown : nullptr;
}

void loginCloseLoading(const std::weak_ptr<LoginView>& view) {
    if (const auto shown = view.lock()) shown->closeLoading();
}

void loginReport(const std::weak_ptr<LoginView>& view, std::exception_ptr error) {
    if (const auto shown = view.lock()) shown->reportError(error);
}

void loginToast(const std::weak_ptr<LoginView>& view, const QString& message) {
    if (const auto shown = view.lock()) shown->showToastError(message);
}

// A sync whose failure only means the page opens with the options it had.
QCoro::Task<void> loginQuietly(SyncOperation operation) {
    try {
        if (operation) co_await operation();
    } catch (...) {
    }
}

QCoro::Task<void> loginRemovePending(std::shared_ptr<AppPreferences> preferences) {
    co_await preferences->remove(loginKey(PrefKeys::kStartupSyncPending));
}

}  // namespace

LoginBloc::Environment LoginBloc::standardEnvironment() {
    ServiceLocator& locator = ServiceLocator::instance();
    Environment env;
    env.loginUseCase = locator.getOrNull<LoginUseCase>();
    env.preferences = locator.getOrNull<AppPreferences>();
    env.shopSwitch = ShopSwitch::standard();
    env.deviceInfo = [] {
        const auto info = ServiceLocator::instance().getOrNull<AppInfo>();
        return info ? info->deviceInfo : Json::object();
    };
    env.loginDeviceCode = []() -> std::optional<QString> {
        const auto device = CommonFunc::getLoginDevice();
        if (!device) return std::nullopt;
        return device->deviceCode;
    };
    env.isCashier = [] { return CommonFunc::isCashier(); };
    env.forgetUser = [] { UserManager::instance().clear(); };
    env.restoreBaseUrlSystem = [] { RestApiClient::instance().restoreBaseUrlSystem(); };
    env.optionSyncs = {
        [] { return ServiceLocator::instance().get<SettingUseCase>()->syncAccountOptions(); },
        [] { return ServiceLocator::instance().get<ShopDeviceUseCase>()->syncDeviceOptions(); },
        [] { return ServiceLocator::instance().get<LoginUseCase>()->syncPermission(); },
        [] { return ServiceLocator::instance().get<SettingUseCase>()->syncEInvoiceSetting(); },
    };
    env.pairSyncs = []() -> PairSyncs {
        const auto app = ServiceLocator::instance().getOrNull<AppBloc>();
        return app ? app->state().pairSyncs : nullptr;
    };
    return env;
}

LoginBloc::LoginBloc(Environment environment, bool isIntroPage, QObject* parent)
    : Bloc<LoginState>(LoginState{}.copyWith({}, {}, {}, {}, isIntroPage), parent),
      environment_(std::move(environment)) {
    on<LoginPageInitiated>(&LoginBloc::onInitPage);
    on<EyeIconPressed>(&LoginBloc::onEyeIconPressed);
    on<LoginTypeChanged>(&LoginBloc::onChangeLoginType);
    on<LoginShopCodeChanged>(&LoginBloc::onChangeLoginShopCode);
    // Enter in the password field and the button may both fire: one sign-in runs at a time and
    // presses during it are dropped.
    on<LoginButtonPressed>(&LoginBloc::onLoginButtonPressed, BlocConcurrency::droppable());
    on<OnIntroCompleted>(&LoginBloc::onIntroCompleted);
}

LoginBloc::~LoginBloc() = default;

QCoro::Task<void> LoginBloc::onInitPage(const LoginPageInitiated& event,
                                        Emitter<LoginState>& emitter) {
    std::optional<std::int64_t> stored;
    if (environment_.preferences)
        stored = environment_.preferences->getInt(loginKey(PrefKeys::kLoginType));
    if (event.isLoginAdmin && environment_.loginUseCase)
        environment_.loginUseCase->clearLoginDevice();
    const int loginType =
        event.isLoginAdmin
            ? 1
            : (stored && (*stored == 1 || *stored == 2) ? int(*stored) : state().loginType);
    emitter(state().copyWith({}, loginType, event.isLoginAdmin));
    co_return;
}

void LoginBloc::onEyeIconPressed(const EyeIconPressed&, Emitter<LoginState>& emitter) {
    emitter(state().copyWith(!state().obscureText));
}

QCoro::Task<void> LoginBloc::onChangeLoginType(const LoginTypeChanged&,
                                               Emitter<LoginState>& emitter) {
    const int next = state().loginType == 1 ? 2 : 1;
    if (environment_.preferences)
        co_await environment_.preferences->setInt(loginKey(PrefKeys::kLoginType), next);
    emitter(state().copyWith({}, next));
}

void LoginBloc::onChangeLoginShopCode(const LoginShopCodeChanged& event,
                                      Emitter<LoginState>& emitter) {
    emitter(state().copyWith({}, {}, {}, event.isLoginShopCode));
}

QCoro::Task<void> LoginBloc::onIntroCompleted(const OnIntroCompleted&,
                                              Emitter<LoginState>& emitter) {
    if (environment_.preferences)
        co_await environment_.preferences->setBool(loginKey(PrefKeys::kShowOnboarding), true);
    emitter(state().copyWith({}, {}, {}, {}, false));
}

Json LoginBloc::firstRequest(const QString& first, const QString& second) const {
    Json request = Json::object();
    if (state().loginType == 1 && !state().isLoginShopCode) {
        request["user"] = first.toStdString();
        request["pass"] = second.toStdString();
    } else if (state().loginType == 1) {
        request["shop_code"] = first.toStdString();
        request["pin_code"] = second.toStdString();
        request["login_type"] = "1";
    } else {
        request["pin_code"] = first.toStdString();
        request["login_type"] = "1";
    }
    const std::optional<QString> device =
        environment_.loginDeviceCode ? environment_.loginDeviceCode() : std::nullopt;
    request["device_code"] = device ? Json(device->toStdString()) : Json();
    request["device_info"] = environment_.deviceInfo ? environment_.deviceInfo() : Json::object();
    return request;
}

Json LoginBloc::shopRequest(const QString& first, const QString& second,
                            const AccountShopsResponse& shop) const {
    Json request = Json::object();
    if (state().loginType == 1 && !state().isLoginShopCode) {
        request["user"] = first.toStdString();
        request["pass"] = second.toStdString();
    }
    request["shop_id"] = shop.shopId ? Json(*shop.shopId) : Json();
    // The shop sign-in names the account the first step chose.
    request["account_id"] = shop.accountId ? Json(*shop.accountId) : Json();
    return request;
}

QCoro::Task<void> LoginBloc::onLoginButtonPressed(const LoginButtonPressed& event,
                                                  Emitter<LoginState>&) {
    const std::weak_ptr<LoginView> view = event.view;
    if (!loginMounted(view) || !environment_.loginUseCase) co_return;
    loginMounted(view)->showLoading();
    const Json userRequest = firstRequest(event.first, event.second);
    UserLoginResult result;
    std::exception_ptr failure;
    try {
        result = co_await environment_.loginUseCase->userLogin(userRequest);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await rollBack(false);
        loginCloseLoading(view);
        loginReport(view, failure);
        co_return;
    }
    if (!result.shop || !result.shop->shopId) {
        loginCloseLoading(view);
        loginToast(view, S::current().accountWrongBranch());
        co_return;
    }
    // The first step pointed the client at the shop and stored its session: a page closed now
    // would leave that session without a user.
    if (!loginMounted(view)) {
        loginCloseLoading(view);
        co_await rollBack(false);
        co_return;
    }
    const std::int64_t shopId = *result.shop->shopId;
    const bool isNewShop = !environment_.shopSwitch || environment_.shopSwitch->isNewShop(shopId);
    if (environment_.shopSwitch) {
        // Named before the co_await: g++ 12 destroys a closure temporary of a co_await
        // expression twice (see the compiler pitfall in docs/architecture.md).
        std::function<QCoro::Task<bool>(std::int64_t)> ask =
            [view](std::int64_t unsent) -> QCoro::Task<bool> {
            loginCloseLoading(view);
            bool confirmed = false;
            if (const auto shown = loginMounted(view))
                confirmed = co_await shown->confirmShopSwitch(unsent);
            if (confirmed && loginMounted(view)) loginMounted(view)->showLoading();
            co_return confirmed&& loginMounted(view);
        };
        const bool allowed =
            co_await environment_.shopSwitch->mayReplaceLocalData(shopId, std::move(ask));
        if (!allowed) {
            co_await rollBack(false);
            co_return;
        }
    }
    co_await loginBranch(view, userRequest, shopRequest(event.first, event.second, *result.shop),
                         shopId, result.businessAreas, isNewShop);
    loginCloseLoading(view);
}

QCoro::Task<void> LoginBloc::loginBranch(std::weak_ptr<LoginView> view, Json userRequest,
                                         Json shopRequest, std::int64_t shopId,
                                         std::optional<std::int64_t> businessAreas,
                                         bool isNewShop) {
    bool userPublished = false;
    std::exception_ptr failure;
    try {
        const LoginResponse answer = co_await environment_.loginUseCase->login(shopRequest);
        if (!answer.id) {
            loginCloseLoading(view);
            co_await rollBack(false);
            loginToast(view, S::current().accountDoesNotExist());
            co_return;
        }
        userPublished = true;
        environment_.loginUseCase->saveUserLogin(answer, businessAreas, {});
        if (environment_.preferences &&
            environment_.preferences->getBool(loginKey(PrefKeys::kIsLoginLocal)).value_or(false)) {
            // Kept only in protected form (AppPreferences::isSecretKey).
            Json record = Json::object();
            record["user"] = userRequest;
            record["shop"] = shopRequest;
            co_await environment_.preferences->setString(loginKey(PrefKeys::kLoginLocalData),
                                                         QString::fromStdString(record.dump()));
        }
        loginCloseLoading(view);
        if (!loginMounted(view)) {
            // Same shop: signed in, nothing to prepare. Another shop: its data was never
            // prepared, so the sign-in does not stand.
            if (isNewShop) co_await rollBack(true);
            co_return;
        }
        if (isNewShop) {
            co_await prepareNewShop(view, shopId);
            co_return;
        }
        if (const auto shown = loginMounted(view)) shown->showLoading();
        co_await runOptionSyncs();
        loginCloseLoading(view);
        if (environment_.shopSwitch && !environment_.shopSwitch->localDataShopId()) {
            co_await environment_.shopSwitch->markLocalDataShop(shopId);
        }
        openPage(view);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        loginCloseLoading(view);
        co_await rollBack(userPublished);
        loginReport(view, failure);
    }
}

QCoro::Task<void> LoginBloc::prepareNewShop(std::weak_ptr<LoginView> view, std::int64_t shopId) {
    // Another shop's data is copied before it goes; a failed copy stops the sign-in.
    if (environment_.shopSwitch) co_await environment_.shopSwitch->switchTo(shopId);
    if (environment_.preferences) {
        co_await environment_.preferences->setBool(loginKey(PrefKeys::kStartupSyncPending), true);
    }
    const auto shown = loginMounted(view);
    if (!shown) co_return;
    const std::shared_ptr<AppPreferences> preferences = environment_.preferences;
    QPointer<LoginBloc> self(this);
    shown->openSyncDialog(environment_.pairSyncs ? environment_.pairSyncs() : nullptr,
                          [self, preferences, view] {
                              if (preferences) {
                                  runGuarded(loginRemovePending(preferences), "sync pending flag");
                              }
                              if (self) self->openPage(view);
                          });
}

QCoro::Task<void> LoginBloc::runOptionSyncs() {
    std::vector<QCoro::Task<void>> running;
    running.reserve(environment_.optionSyncs.size());
    for (const SyncOperation& operation : environment_.optionSyncs)
        running.push_back(loginQuietly(operation));
    for (QCoro::Task<void>& task : running) co_await std::move(task);
}

void LoginBloc::openPage(const std::weak_ptr<LoginView>& view) {
    const auto shown = view.lock();
    if (!shown) return;
    const bool hasDevice =
        environment_.loginDeviceCode && environment_.loginDeviceCode().has_value();
    const bool cashier = environment_.isCashier && environment_.isCashier();
    if (hasDevice && !cashier) {
        shown->openSelectCashierThenHome();
    } else {
        shown->openHome();
    }
}

QCoro::Task<void> LoginBloc::rollBack(bool forgetUser) {
    if (environment_.preferences) co_await environment_.preferences->clear();
    if (forgetUser && environment_.forgetUser) environment_.forgetUser();
    if (environment_.restoreBaseUrlSystem) environment_.restoreBaseUrlSystem();
}
