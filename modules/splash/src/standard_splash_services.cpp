#include <QCoro/QCoroTask>

#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/sign_out_participants.h"
#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"
#include "device_time_guard/device_time_guard.h"
#include "initializer/app_bloc.h"
#include "initializer/startup_preferences.h"
#include "network/error_handler.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "network/sign_in_headers.h"
#include "network/transport_error.h"
#include "splash/splash_services.h"
#include "splash/splash_shop_data.h"

namespace {

bool splashServicesConnectionFailure(std::exception_ptr error, int depth = 0) {
    if (!error || depth > 4) return false;
    try {
        std::rethrow_exception(error);
    } catch (const TransportError& transport) {
        switch (transport.kind) {
            case TransportErrorKind::connectionTimeout:
            case TransportErrorKind::sendTimeout:
            case TransportErrorKind::receiveTimeout:
            case TransportErrorKind::connectionError:
                return true;
            default:
                return splashServicesConnectionFailure(transport.cause, depth + 1);
        }
    } catch (const ErrorHandler& handled) {
        return splashServicesConnectionFailure(handled.failure.error, depth + 1);
    } catch (...) {
        return false;
    }
}

// The splash page's view of the running application.
class StandardSplashServices : public SplashServices {
public:
    AppType appType() override {
        const auto info = ServiceLocator::instance().getOrNull<AppInfo>();
        return info ? info->appType : AppType::fnb;
    }

    std::shared_ptr<StartupPreferences> preferences() override {
        return StartupPreferences::current();
    }

    PairSyncs pairSyncs() override {
        const auto bloc = ServiceLocator::instance().getOrNull<AppBloc>();
        return bloc ? bloc->state().pairSyncs : nullptr;
    }

    QCoro::Task<DeviceTimeGuardResult> checkDeviceTime() override {
        return DeviceTimeGuard::instance().checkStatus();
    }

    QCoro::Task<bool> openDateTimeSettings() override {
        return DeviceTimeGuard::instance().openDateTimeSettings();
    }

    SplashSignInData* signIn() override {
        if (!signIn_) signIn_ = ServiceLocator::instance().getOrNull<SplashSignInData>();
        return signIn_.get();
    }

    void setSignedInUser(const StoredSignIn& user) override {
        signedInAccountId_ = user.accountId;
        if (user.account) UserManager::instance().setUser(user.account);
    }

    void forgetSignedInUser() override {
        signedInAccountId_ = 0;
        UserManager::instance().clear();
    }

    std::int64_t signedInAccountId() override {
        return UserManager::instance().user() ? signedInAccountId_ : 0;
    }

    bool isConnectionFailure(std::exception_ptr error) override {
        return splashServicesConnectionFailure(error);
    }

    void setSystemHeaders(const QString& accessToken) override {
        const HttpHeaders headers =
            signInHeaders(NetworkEnvironment::current().deviceIdentity(), accessToken);
        RestApiClient::instance().setHeaders(ApiType::system, headers);
        RestApiClient::instance().setHeaders(ApiType::systemV2, headers);
    }

    void updateAllBaseUrlByConfig(bool ignoreSystem) override {
        RestApiClient::instance().updateAllBaseUrlByConfig(ignoreSystem);
    }

    void setSystemBaseUrl(const QString& url) override {
        RestApiClient::instance().setBaseUrl(ApiType::system, url);
    }

    void setSystemV2BaseUrl(const QString& url) override {
        RestApiClient::instance().setBaseUrl(ApiType::systemV2, url);
    }

    void restoreBaseUrlSystem() override { RestApiClient::instance().restoreBaseUrlSystem(); }

    void applyNumberFormat() override {
        if (auto shop = shopData()) shop->applyNumberFormat();
    }

    // Without the shop's data there is nothing to sync the branches into.
    bool hasLocalBranches() override {
        const auto shop = shopData();
        return !shop || shop->hasLocalBranches();
    }

    QCoro::Task<void> syncShopBranches() override {
        if (auto shop = shopData()) co_await shop->syncShopBranches();
    }

    void loadEInvoiceSetting() override {
        if (auto shop = shopData()) shop->loadEInvoiceSetting();
    }

    void initShiftFromLocal() override { ShiftManager::instance().initShiftFromLocal(); }

    void applySystemBars() override {
        if (auto shop = shopData()) shop->applySystemBars();
    }

    void startDeletingOldSyncedOrders() override {
        if (auto shop = shopData()) shop->startDeletingOldSyncedOrders();
    }

    bool hasLoginDevice() override { return CommonFunc::getLoginDevice().has_value(); }

    std::optional<QString> loginDeviceCode() override {
        const auto device = CommonFunc::getLoginDevice();
        return device ? std::optional(device->deviceCode) : std::nullopt;
    }

    bool isCashier() override { return CommonFunc::isCashier(); }

    bool hasMasterDevice() override { return CommonFunc::getMasterDevice().has_value(); }

    QCoro::Task<bool> checkLoginSessionEnded() override {
        return CommonFunc::checkLoginSessionEnded();
    }

    QCoro::Task<void> logout(bool backToLogin) override {
        CommonFunc::LogoutOptions options;
        options.backToLogin = backToLogin;
        return CommonFunc::logout(options);
    }

    void sendErrorCard(const QString& title, const QString& message, const Json& details) override {
        try {
            if (auto chat = ServiceLocator::instance().getOrNull<ErrorChatLog>()) {
                chat->sendError(title, message, details);
            }
        } catch (...) {
        }
    }

private:
    std::shared_ptr<SplashShopData> shopData() {
        return ServiceLocator::instance().getOrNull<SplashShopData>();
    }

    std::shared_ptr<SplashSignInData> signIn_;
    std::int64_t signedInAccountId_ = 0;
};

}  // namespace

std::unique_ptr<SplashServices> makeStandardSplashServices() {
    return std::make_unique<StandardSplashServices>();
}
