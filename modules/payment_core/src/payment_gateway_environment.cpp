#include "payment_core/payment_gateway_environment.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/deployment_settings.h"
#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/session/user_manager.h"
#include "data/app_preferences.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/user/user.h"
#include "data/pref_keys.h"
#include "data/setting/setting_local.h"
#include "network/rest_api_client.h"
#include "payment_core/mpos_terminal_channel.h"

PaymentGatewayEnvironment& PaymentGatewayEnvironment::current() {
    static PaymentGatewayEnvironment env;
    return env;
}

RestApiClient& PaymentGatewayEnvironment::api() const {
    return client ? client() : RestApiClient::instance();
}

QDateTime PaymentGatewayEnvironment::nowTime() const {
    return now ? now() : Clock::instance().now();
}

std::optional<QString> PaymentGatewayEnvironment::sharedKeyCipher() const {
    if (momoSharedKeyCipher) return momoSharedKeyCipher();
    const auto preferences = ServiceLocator::instance().getOrNull<AppPreferences>();
    if (!preferences) return std::nullopt;
    return preferences->getString(QString::fromLatin1(PrefKeys::kZentilSharedKey));
}

QString PaymentGatewayEnvironment::decryptionKey() const {
    return sharedKeyDecryptionKey ? sharedKeyDecryptionKey() : api().zentilKey();
}

QString PaymentGatewayEnvironment::loadingPage() const {
    if (loadingPageUrl) return loadingPageUrl();
    return DeploymentSettings::instance().value(QStringLiteral("payment_loading_page_url"));
}

QString PaymentGatewayEnvironment::systemAddress() const {
    return systemBaseUrl ? systemBaseUrl() : api().systemDomain();
}

std::int64_t PaymentGatewayEnvironment::signedInAccountId() const {
    if (accountId) return accountId();
    const auto account = UserManager::instance().userAs<SignedInUser>();
    return account ? account->user().accountId : 0;
}

std::int64_t PaymentGatewayEnvironment::signedInShopId() const {
    if (shopId) return shopId();
    const auto account = UserManager::instance().userAs<SignedInUser>();
    return account ? account->user().shopId.value_or(0) : 0;
}

QString PaymentGatewayEnvironment::appDeviceId() const {
    if (deviceId) return deviceId();
    const auto info = ServiceLocator::instance().getOrNull<AppInfo>();
    return info ? info->deviceId.value_or(QString()) : QString();
}

double PaymentGatewayEnvironment::shopExchangeRate() const {
    if (exchangeRate) return exchangeRate();
    const auto settings = ServiceLocator::instance().getOrNull<SettingLocal>();
    if (!settings) return 1;
    const std::optional<ShopOptions> options = settings->getShopOption();
    return options && options->eInvoiceCurrencyExchangeRate ? *options->eInvoiceCurrencyExchangeRate : 1;
}

MposTerminalChannel* PaymentGatewayEnvironment::terminalChannel() const {
    return terminal ? terminal() : nullptr;
}

namespace {

// The adapter answers a map or the JSON text of an object; anything else reads as an empty map.
QVariantMap terminalMap(const QVariant& answer) {
    if (answer.typeId() == QMetaType::QVariantMap) return answer.toMap();
    if (answer.typeId() == QMetaType::QString) {
        const QJsonDocument doc = QJsonDocument::fromJson(answer.toString().toUtf8());
        if (doc.isObject()) return doc.object().toVariantMap();
    }
    return QVariantMap();
}

}  // namespace

QCoro::Task<QString> MposPayment::createPaymentIdentifierMpos(QVariantMap param) {
    const QVariant answer = co_await channel_.invokeMethod(QStringLiteral("genPaymentIdentifier"), std::move(param));
    // Any value by its text form; null and the text "null" mean no identifier.
    const QString identifier = answer.isNull() ? QString() : answer.toString();
    co_return identifier == QLatin1String("null") ? QString() : identifier;
}

QCoro::Task<QVariantMap> MposPayment::createPaymentMpos(QVariantMap param) {
    co_return terminalMap(co_await channel_.invokeMethod(QStringLiteral("payment"), std::move(param)));
}

QCoro::Task<QVariantMap> MposPayment::checkPaymentMpos(QVariantMap param) {
    co_return terminalMap(co_await channel_.invokeMethod(QStringLiteral("getPaymentStatus"), std::move(param)));
}

QCoro::Task<QVariantMap> MposPayment::processUnsignedTransactionMpos(QVariantMap param) {
    co_return terminalMap(
        co_await channel_.invokeMethod(QStringLiteral("processUnsignedTransaction"), std::move(param)));
}
