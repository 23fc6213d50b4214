#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class RestApiClient;
class MposTerminalChannel;

// What the gateway providers read outside their fund: the HTTP client, the time, the enciphered
// MoMo shared key and its deciphering key, the deployment's loading page, the signed-in account,
// the shop's exchange rate and the card terminal. The process keeps one (`current`); every member
// left empty falls back to the application's own source.
struct PaymentGatewayEnvironment {
    std::function<RestApiClient&()> client;
    std::function<QDateTime()> now;
    // The stored, enciphered shop-wide MoMo key record (preference "zentilSharedKey").
    std::function<std::optional<QString>()> momoSharedKeyCipher;
    // The 16-character key that deciphers it (RestApiClient::zentilKey, a deployment setting).
    std::function<QString()> sharedKeyDecryptionKey;
    // The loading page the gateways send the customer back to (deployment setting
    // "payment_loading_page_url"); it enters the signatures like any other value.
    std::function<QString()> loadingPageUrl;
    // The system family's address; the gateways' callbacks go to paths under it.
    std::function<QString()> systemBaseUrl;
    std::function<std::int64_t()> accountId;
    std::function<std::int64_t()> shopId;
    // This installation's device id (AppInfo); empty when unknown.
    std::function<QString()> deviceId;
    // The shop option "e_invoice_currency_exchange_rate"; 1 when absent.
    std::function<double()> exchangeRate;
    // The card terminal driven by this machine; none when no terminal adapter is installed.
    std::function<MposTerminalChannel*()> terminal;

    static PaymentGatewayEnvironment& current();

    RestApiClient& api() const;
    QDateTime nowTime() const;
    std::optional<QString> sharedKeyCipher() const;
    QString decryptionKey() const;
    QString loadingPage() const;
    QString systemAddress() const;
    std::int64_t signedInAccountId() const;
    std::int64_t signedInShopId() const;
    QString appDeviceId() const;
    double shopExchangeRate() const;
    MposTerminalChannel* terminalChannel() const;
};

// Installs an environment for a scope and puts the previous one back (tests).
class ScopedPaymentGatewayEnvironment {
public:
    explicit ScopedPaymentGatewayEnvironment(PaymentGatewayEnvironment env)
        : saved_(PaymentGatewayEnvironment::current()) {
        PaymentGatewayEnvironment::current() = std::move(env);
    }
    ~ScopedPaymentGatewayEnvironment() { PaymentGatewayEnvironment::current() = std::move(saved_); }
    ScopedPaymentGatewayEnvironment(const ScopedPaymentGatewayEnvironment&) = delete;
    ScopedPaymentGatewayEnvironment& operator=(const ScopedPaymentGatewayEnvironment&) = delete;

private:
    PaymentGatewayEnvironment saved_;
};
