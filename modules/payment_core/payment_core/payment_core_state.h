#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/enums/money_enums.h"
#include "common/json.h"
#include "payment_core/payment_param.h"

class PaymentProvider;
class SecretStore;

enum class PaymentScreenState { loading = 0, failure = 1, success = 2 };

// The payment screen's state. Compared by value; the provider by identity.
struct PaymentCoreState {
    bool isLoading = true;
    std::optional<PaymentParam> param;
    QString qrData;
    PaymentScreenState screenState = PaymentScreenState::loading;
    QString msg;
    bool isTimeout = false;
    bool orderMode = false;
    QList<Json> prepaidCards;
    QList<Json> selectedCards;
    std::shared_ptr<PaymentProvider> paymentProvider;
    QString title;
    bool isQuickPay = false;
    double amount = 0;
    std::optional<QString> orderLocalId;
    std::optional<std::int64_t> assetId;
    std::optional<QString> createdAt;

    bool operator==(const PaymentCoreState&) const = default;

    // The draft's form. The param holds the fund's credentials, so it is sealed with `secrets`
    // (a text in place of the object); the other keys stay readable, the checkout looks at
    // "orderLocalId", "amount" and "assetId" to offer recovery. Without a store the param is
    // left out rather than written in clear.
    Json toDraftJson(const SecretStore* secrets) const;
    // Tolerant: missing values take their defaults; a param that cannot be unsealed or read is
    // dropped (`onError` hears why). The param's class follows the fund's kind.
    static PaymentCoreState fromJson(const Json& json, std::optional<AssetType> kind,
                                     const SecretStore* secrets,
                                     const std::function<void(const QString&)>& onError = {});

    // The param class a fund's kind stores; none for kinds whose param is not kept (VietQR).
    static std::optional<QString> paramTypeFor(std::optional<AssetType> kind, const Json& paramJson);
    static QString kSealContext() { return QStringLiteral("PaymentCoreBloc.param"); }
};
