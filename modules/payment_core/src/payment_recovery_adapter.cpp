#include "payment_core/payment_recovery_adapter.h"

#include <QCoro/QCoroTask>

#include "payment_core/payment_core_state.h"
#include "payment_core/payment_provider.h"
#include "payment_core/payment_provider_factory.h"

namespace {

std::optional<ServiceModel> recoveryService(const std::optional<Json>& json) {
    if (!json || !json->is_object() || json->empty()) return std::nullopt;
    auto text = [&json](const char* key) {
        const auto it = json->find(key);
        return it != json->end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
    };
    const QString key = text("key");
    if (key.isEmpty()) return std::nullopt;
    return ServiceModel{key, text("name"), text("image"), text("serviceName"), {}};
}

}  // namespace

bool PaymentRecoveryAdapter::supportsAssetType(std::optional<AssetType> kind) {
    if (!kind) return false;
    switch (*kind) {
        case AssetType::momo: case AssetType::zalopay: case AssetType::vnpay: case AssetType::vnpayPos:
        case AssetType::mposPushPayment: case AssetType::bidv: case AssetType::acb: case AssetType::payoo:
        case AssetType::ninePay: case AssetType::tingee:
            return true;
        default:
            return false;
    }
}

QString PaymentRecoveryAdapter::extractAppTransId(const std::optional<PaymentParam>& param,
                                                  std::optional<AssetType> kind) {
    if (!param || !kind) return {};
    const PaymentParam& p = *param;
    auto billOrOrder = [&p] {
        const std::optional<QString> bill = p.optionalText("billId");
        return bill ? *bill : p.text("orderId");
    };
    switch (*kind) {
        case AssetType::zalopay: return p.is("ZaloParam") ? p.text("appTransactionId") : QString();
        case AssetType::momo: return p.is("MomoParam") ? p.text("orderId") : QString();
        case AssetType::vnpay: return p.is("VnpayParam") ? p.text("txnId") : QString();
        case AssetType::vnpayPos: return p.is("VnpayPosParam") ? p.text("appTransId") : QString();
        case AssetType::mposPushPayment: return p.is("MposPushPaymentParam") ? p.text("appTransId") : QString();
        case AssetType::eximbank: return p.is("EximbankParam") ? p.text("orderId") : QString();
        case AssetType::bidv: return p.is("BidvParam") ? billOrOrder() : QString();
        case AssetType::acb: return p.is("AcbParam") ? p.text("appTransId") : QString();
        case AssetType::payoo: return p.is("PayooParam") ? p.text("orderCode") : QString();
        case AssetType::ninePay:
            if (p.is("NinePayParam")) return p.text("invoiceNo");
            return p.is("NinePayPosParam") ? p.text("requestId") : QString();
        case AssetType::tingee: return p.is("TingeeParam") ? billOrOrder() : QString();
        default: return {};
    }
}

std::optional<PaymentRecoverySnapshot> PaymentRecoveryAdapter::createSnapshot(
    const Asset& fund, const std::optional<ServiceModel>& service, const PaymentCoreState& state,
    const SecretStore* secrets) {
    const std::optional<AssetType> kind = fund.kind();
    if (!supportsAssetType(kind) || state.isQuickPay || !state.param) return std::nullopt;
    if (extractAppTransId(state.param, kind).isEmpty()) return std::nullopt;
    std::optional<Json> serviceJson;
    if (service) {
        serviceJson = Json{{"key", service->key.toStdString()}, {"name", service->name.toStdString()},
                           {"image", service->image.toStdString()}, {"serviceName", service->serviceName.toStdString()}};
    }
    return PaymentRecoverySnapshot{state.toDraftJson(secrets), assetTypeToJson(*kind), serviceJson};
}

std::optional<PaymentRecoverySnapshot> PaymentRecoveryAdapter::createRequestFromTransactionPush(
    const QString& appTransId, const Asset& fund, const Order& order, double amount, const SecretStore* secrets) {
    const std::optional<AssetType> kind = fund.kind();
    // 9Pay: the id alone does not rebuild its request.
    if (!supportsAssetType(kind) || appTransId.isEmpty() || kind == AssetType::ninePay) return std::nullopt;
    std::optional<PaymentParam> param;
    try {
        param = PaymentProviderFactory::create(fund)->getParam(order, amount);
    } catch (const PaymentProviderUnimplemented&) {
        return std::nullopt;
    }
    if (!param) return std::nullopt;
    switch (*kind) {
        case AssetType::zalopay: param->set("appTransactionId", appTransId); break;
        case AssetType::momo: param->set("orderId", appTransId).set("requestId", appTransId); break;
        case AssetType::vnpay: param->set("txnId", appTransId); break;
        case AssetType::vnpayPos:
        case AssetType::mposPushPayment:
        case AssetType::acb: param->set("appTransId", appTransId); break;
        case AssetType::bidv:
        case AssetType::tingee: param->set("billId", appTransId).set("orderId", appTransId); break;
        case AssetType::payoo: param->set("orderCode", appTransId); break;
        default: return std::nullopt;
    }
    PaymentCoreState state;
    state.isLoading = false;
    state.param = param;
    state.amount = amount;
    state.orderLocalId = order.localId;
    state.assetId = fund.assetId;
    return PaymentRecoverySnapshot{state.toDraftJson(secrets), assetTypeToJson(*kind), std::nullopt};
}

QCoro::Task<CheckPaymentResult> PaymentRecoveryAdapter::checkStatus(Asset fund, Json assetType,
                                                                    std::optional<Json> serviceModel, Json state,
                                                                    const SecretStore* secrets) {
    try {
        const std::optional<AssetType> kind = assetTypeFromJson(assetType);
        if (!supportsAssetType(kind)) co_return CheckPaymentResult::failure(QStringLiteral("Recovery not supported"));
        const PaymentCoreState restored = PaymentCoreState::fromJson(state, kind, secrets);
        if (!restored.param) co_return CheckPaymentResult::failure(QStringLiteral("Missing payment params"));
        const std::unique_ptr<PaymentProvider> provider =
            PaymentProviderFactory::create(fund, recoveryService(serviceModel));
        co_return co_await provider->checkPaymentStatus(*restored.param);
    } catch (const std::exception& e) {
        co_return CheckPaymentResult::failure(QString::fromUtf8(e.what()));
    }
}
