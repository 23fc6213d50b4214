#pragma once

#include <QString>

#include <optional>

#include "common/enums/money_enums.h"
#include "common/json.h"
#include "common/models/wallet_infos.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "payment_core/payment_param.h"
#include "payment_core/payment_results.h"

namespace QCoro {
template <typename T>
class Task;
}

struct PaymentCoreState;
class SecretStore;

// What is needed to ask a provider about an earlier transaction.
struct PaymentRecoverySnapshot {
    Json state;
    Json assetType;
    std::optional<Json> serviceModel;
};

// Rebuilds a provider and its request from stored data and asks for the status: the checkout's
// re-check of orders that wait for an electronic payment.
class PaymentRecoveryAdapter {
public:
    static bool supportsAssetType(std::optional<AssetType> kind);
    // The id the provider and the server know the transaction by; empty when none.
    static QString extractAppTransId(const std::optional<PaymentParam>& param, std::optional<AssetType> kind);
    static std::optional<PaymentRecoverySnapshot> createSnapshot(const Asset& fund,
                                                                 const std::optional<ServiceModel>& service,
                                                                 const PaymentCoreState& state,
                                                                 const SecretStore* secrets);
    static std::optional<PaymentRecoverySnapshot> createRequestFromTransactionPush(
        const QString& appTransId, const Asset& fund, const Order& order, double amount,
        const SecretStore* secrets);
    static QCoro::Task<CheckPaymentResult> checkStatus(Asset fund, Json assetType,
                                                       std::optional<Json> serviceModel, Json state,
                                                       const SecretStore* secrets);
};
