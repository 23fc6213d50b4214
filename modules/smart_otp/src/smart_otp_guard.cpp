#include "smart_otp/smart_otp_guard.h"

#include <QCoro/QCoroTask>
#include <QRandomGenerator>
#include <QVariant>
#include <QWidget>

#include <map>

#include "common/clock.h"
#include "common/controls/dialogs/shop_actions.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/di/service_locator.h"
#include "common/sync/sync_data_type.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/shop/shop_options_ext.h"
#include "domain/setting_use_case.h"
#include "smart_otp/smart_otp_action_view.h"

namespace {

std::optional<SmartOtpGuardEnvironment>& smartOtpGuardOverride() {
    static std::optional<SmartOtpGuardEnvironment> environment;
    return environment;
}

std::map<QString, QDateTime>& smartOtpUsedOtpExpiresAt() {
    static std::map<QString, QDateTime> used;
    return used;
}

}  // namespace

namespace smart_otp_guard_detail {

QCoro::Task<bool> openVerificationRoute(QWidget* context) {
    Navigator* navigator = context ? Navigator::maybeOf(context) : nullptr;
    if (!navigator) {
        WindowHost* host = WindowHost::resolve(context);
        navigator = host ? host->navigator() : nullptr;
    }
    if (!navigator) co_return false;
    const QVariant result =
        co_await navigator->pushNamed(QString::fromLatin1(SmartOtpGuard::kVerificationRoute));
    co_return result.typeId() == QMetaType::Bool && result.toBool();
}

QCoro::Task<void> syncShopOptions() {
    co_await ServiceLocator::instance().get<SettingUseCase>()->syncShopOptions();
}

QCoro::Task<void> updateShopOptions(Json changes) {
    co_await ServiceLocator::instance().get<SettingUseCase>()->updateShopOptions(std::move(changes));
}

}  // namespace smart_otp_guard_detail

SmartOtpGuardEnvironment SmartOtpGuardEnvironment::standard() {
    SmartOtpGuardEnvironment e;
    e.shopOptions = [] {
        return ServiceLocator::instance().get<SettingUseCase>()->getShopOptionsLocal();
    };
    e.syncShopOptions = &smart_otp_guard_detail::syncShopOptions;
    e.updateShopOptions = &smart_otp_guard_detail::updateShopOptions;
    e.saveShopOptions = [](const std::function<ShopOptions(const ShopOptions&)>& edit) {
        ServiceLocator::instance().get<SettingUseCase>()->saveShopOptions(edit);
    };
    e.shopId = [] { return CommonFunc::getShopId(); };
    e.announceSaleSettings = [] { CommonFunc::pushSyncChanges(SyncDataType::saleSetting); };
    e.hasPermission = [](Permission p) { return UserManager::instance().has(p); };
    e.openVerification = &smart_otp_guard_detail::openVerificationRoute;
    return e;
}

void SmartOtpGuard::setEnvironment(std::optional<SmartOtpGuardEnvironment> environment) {
    smartOtpGuardOverride() = std::move(environment);
}

const SmartOtpGuardEnvironment& SmartOtpGuard::environment() {
    if (smartOtpGuardOverride()) return *smartOtpGuardOverride();
    static const SmartOtpGuardEnvironment standard = SmartOtpGuardEnvironment::standard();
    return standard;
}

SmartOtpSettingDto SmartOtpGuard::setting() {
    return ShopOptionsExt::smartOtpSettingDto(environment().shopOptions());
}

bool SmartOtpGuard::isActionEnabled(SmartOtpAction action) {
    return setting().isActionEnabled(action);
}

QCoro::Task<bool> SmartOtpGuard::verifyIfNeeded(QWidget* context, SmartOtpAction action,
                                                QList<Permission> required) {
    const SmartOtpGuardEnvironment env = environment();
    if (required.isEmpty()) required << SmartOtpActionView::permission(action);
    bool granted = true;
    for (Permission p : required) granted = granted && env.hasPermission(p);
    if (granted) co_return true;
    if (!isActionEnabled(action)) co_return false;
    co_return co_await env.openVerification(context);
}

void SmartOtpGuard::removeExpiredUsedOtps(const QDateTime& now) {
    auto& used = smartOtpUsedOtpExpiresAt();
    for (auto it = used.begin(); it != used.end();) {
        it = it->second > now ? std::next(it) : used.erase(it);
    }
}

void SmartOtpGuard::markOtpUsed(const QString& code, const QDateTime& validUntil) {
    if (code.isEmpty()) return;
    const QDateTime now = Clock::instance().now();
    removeExpiredUsedOtps(now);
    if (!(validUntil > now)) return;
    auto& used = smartOtpUsedOtpExpiresAt();
    const auto it = used.find(code);
    if (it != used.end() && !(it->second < validUntil)) return;
    used[code] = validUntil;
}

bool SmartOtpGuard::isOtpUsed(const QString& code) {
    const QDateTime now = Clock::instance().now();
    removeExpiredUsedOtps(now);
    const auto it = smartOtpUsedOtpExpiresAt().find(code);
    return it != smartOtpUsedOtpExpiresAt().end() && it->second > now;
}

void SmartOtpGuard::clearUsedOtps() { smartOtpUsedOtpExpiresAt().clear(); }

QString SmartOtpGuard::rawTimebaseOtpSecretKey() {
    return environment().shopOptions().timebaseOtpSecretKey.trimmed();
}

QString SmartOtpGuard::buildOtpSecretKey(const QString& raw) {
    return QString::fromLatin1(kKeyPrefix) + raw;
}

QString SmartOtpGuard::generateRawSecretKey() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static_assert(sizeof(kAlphabet) - 1 == 62);
    QString raw;
    raw.reserve(kRawKeyLength);
    // bounded() rejects the values that would favour some characters, so each is equally likely.
    for (int i = 0; i < kRawKeyLength; ++i) {
        raw.append(QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(62)]));
    }
    return raw;
}

QCoro::Task<QString> SmartOtpGuard::ensureTimebaseOtpSecretKey() {
    const SmartOtpGuardEnvironment env = environment();
    QString raw = rawTimebaseOtpSecretKey();
    if (!raw.isEmpty()) co_return raw;
    // Another manager's device may have made the key since this record was downloaded: a key
    // made here would replace it on the server and split the shop in two.
    co_await env.syncShopOptions();
    raw = rawTimebaseOtpSecretKey();
    if (!raw.isEmpty()) co_return raw;

    const QString created = generateRawSecretKey();
    Json changes = Json::object();
    if (const auto shop = env.shopId()) changes["shop_id"] = *shop;
    changes["timebase_otp_secret_key"] = created.toStdString();
    // Sends, then downloads the record again; a failure ends here with nothing stored.
    co_await env.updateShopOptions(std::move(changes));
    // What the server holds now wins: when two devices created keys at once, the download shows
    // the one every device will get.
    raw = rawTimebaseOtpSecretKey();
    if (raw.isEmpty()) {
        env.saveShopOptions([created](const ShopOptions& stored) {
            return stored.copyWith([&](ShopOptions::Changes& c) { c.timebaseOtpSecretKey = created; });
        });
        raw = created;
    }
    env.announceSaleSettings();
    co_return raw;
}
