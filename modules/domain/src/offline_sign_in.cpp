#include "domain/offline_sign_in.h"

#include "common/clock.h"
#include "common/crypto/crypto_utils.h"
#include "common/di/service_locator.h"
#include "common/utils/parse_utils.h"
#include "data/app_preferences.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/staff/staff.h"
#include "data/entities/user/user.h"
#include "data/pref_keys.h"
#include "data/staff/staff_secrets.h"
#include "domain/login_use_case.h"
#include "network/failure.h"
#include "network/http_headers.h"
#include "network/models/account_shops_response.h"
#include "network/models/login_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <algorithm>

namespace {

const Json& offlineValue(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

// Starts a preferences write without waiting; the preferences give the value back at once.
void offlineDetach(QCoro::Task<bool> task) {
    [](QCoro::Task<bool> started) -> QCoro::Task<void> {
        try {
            co_await std::move(started);
        } catch (...) {
        }
    }(std::move(task));
}

}  // namespace

OfflineSignIn::OfflineSignIn(Hooks hooks) : hooks_(std::move(hooks)) {}

OfflineSignIn::~OfflineSignIn() = default;

bool OfflineSignIn::startsOffline(const Failure& failure) {
    return failure.errorCode == -6 || (failure.errorCode >= 500 && failure.errorCode <= 598);
}

std::int64_t OfflineSignIn::now() const {
    if (hooks_.nowMs) return hooks_.nowMs();
    return Clock::instance().now().toMSecsSinceEpoch();
}

std::optional<std::int64_t> OfflineSignIn::storedShopId() const {
    return hooks_.preferences->getInt(QString::fromLatin1(PrefKeys::kShopId));
}

int OfflineSignIn::failures() const {
    const std::int64_t count =
        hooks_.preferences->getInt(QString::fromLatin1(PrefKeys::kOfflineSignInFailures)).value_or(0);
    return int(std::clamp<std::int64_t>(count, 0, kLockAfter));
}

std::optional<std::int64_t> OfflineSignIn::nextAttemptAtMs() const {
    const int count = failures();
    if (count >= kLockAfter) return std::nullopt;
    if (count < kFreeAttempts) return 0;
    const std::int64_t last =
        hooks_.preferences->getInt(QString::fromLatin1(PrefKeys::kOfflineSignInLastFailure)).value_or(0);
    return last + (kFirstDelayMs << (count - kFreeAttempts));
}

void OfflineSignIn::recordFailure() {
    AppPreferences& prefs = *hooks_.preferences;
    offlineDetach(prefs.setInt(QString::fromLatin1(PrefKeys::kOfflineSignInFailures), failures() + 1));
    offlineDetach(prefs.setInt(QString::fromLatin1(PrefKeys::kOfflineSignInLastFailure), now()));
}

void OfflineSignIn::resetFailures() {
    if (failures() == 0) return;
    offlineDetach(hooks_.preferences->setInt(QString::fromLatin1(PrefKeys::kOfflineSignInFailures), 0));
}

void OfflineSignIn::onlineSignedIn() {
    pending_.reset();
    resetFailures();
}

std::optional<UserLoginResult> OfflineSignIn::userLogin(const Json& request) {
    pending_.reset();
    const std::optional<std::int64_t> next = nextAttemptAtMs();
    if (!next || now() < *next) return std::nullopt;

    const bool byPin = ParseUtils::getInt(offlineValue(request, "login_type")) == 1;
    const std::optional<QString> secret =
        ParseUtils::getString(offlineValue(request, byPin ? "pin_code" : "pass"));
    if (!secret || secret->isEmpty()) return std::nullopt;

    // Only the shop this device last signed in to, and only the account of that session.
    const std::optional<std::int64_t> shopId = storedShopId();
    if (!shopId) return std::nullopt;
    const std::optional<ShopBranch> branch = hooks_.branchByShopId(*shopId);
    if (!branch || branch->shopId != *shopId) return std::nullopt;
    const std::optional<Staff> staff = hooks_.staffById(branch->accountId);
    if (!staff || staff->staffId != branch->accountId || staff->shopId != *shopId) return std::nullopt;
    if (staff->loginFlg != 1 || staff->loginType.value_or(0) != (byPin ? 1 : 0)) return std::nullopt;
    const std::optional<User> user = hooks_.storedUser();
    if (!user) return std::nullopt;

    bool accepted = true;
    if (!byPin) {
        const QString name =
            ParseUtils::getString(offlineValue(request, "user")).value_or(QString()).toLower();
        accepted = staff->username.value_or(QString()) == name;
    }
    // The slow check runs for a wrong user name too, so the time taken tells nothing.
    const bool matches = StaffSecrets::matches(
        *staff, byPin ? StaffSecrets::Kind::pin : StaffSecrets::Kind::password,
        CryptoUtils::hashSha1(*secret));
    if (!accepted || !matches) {
        recordFailure();
        return std::nullopt;
    }
    resetFailures();

    RestApiClient& api = hooks_.client();
    api.updateAllBaseUrlByConfig(true);
    const QString apiDomain =
        hooks_.preferences->getString(QString::fromLatin1(PrefKeys::kApiDomain)).value_or(QString());
    const QString v2Domain =
        hooks_.preferences->getString(QString::fromLatin1(PrefKeys::kApiDomainV2)).value_or(QString());
    api.setBaseUrl(ApiType::system, QStringLiteral("https://") + apiDomain);
    api.setBaseUrl(ApiType::systemV2, QStringLiteral("https://") + v2Domain);

    pending_ = Pending{branch->accountId, branch->shopId, now()};
    UserLoginResult result;
    result.shop = AccountShopsResponse::fromLoginLocal(*branch);
    result.businessAreas = user->businessAreas;
    result.shopChanged = false;
    return result;
}

std::optional<LoginResponse> OfflineSignIn::login(const Json& request) {
    // The shop step proves nothing by itself: it signs in only the account whose secret was
    // checked by the account step just before, and only once.
    const std::optional<Pending> pending = pending_;
    pending_.reset();
    if (!pending || now() - pending->atMs > kStepWindowMs || now() < pending->atMs) {
        return std::nullopt;
    }
    const std::int64_t accountId = ParseUtils::getInt(offlineValue(request, "account_id")).value_or(-1);
    const std::int64_t shopId = ParseUtils::getInt(offlineValue(request, "shop_id")).value_or(-1);
    if (accountId != pending->accountId || shopId != pending->shopId) return std::nullopt;

    const std::optional<Staff> staff = hooks_.staffById(accountId);
    if (!staff) return std::nullopt;
    const std::optional<User> user = hooks_.storedUser();
    if (!user) return std::nullopt;
    const std::optional<ShopBranch> branch = hooks_.branchByShopId(shopId);
    if (!branch || branch->shopId != storedShopId() || branch->accountId != staff->staffId) {
        return std::nullopt;
    }
    LoginResponse answer = LoginResponse::fromLoginLocal(*branch, *staff, *user);
    offlineDetach(hooks_.preferences->setBool(QString::fromLatin1(PrefKeys::kIsLoginLocal), true));
    RestApiClient& api = hooks_.client();
    api.setHeaders(ApiType::system, HttpHeaders());
    api.setHeaders(ApiType::systemV2, HttpHeaders());
    return answer;
}
