#include "payment_core/payment_provider_factory.h"

#include <map>

#include "payment_core/acb_payment.h"
#include "payment_core/momo_payment.h"
#include "payment_core/mpos_push_payment.h"
#include "payment_core/prepaid_card_payment.h"
#include "payment_core/vietqr_payment.h"
#include "payment_core/vnpay_payment.h"
#include "payment_core/zalo_payment.h"

namespace {

std::map<AssetType, PaymentProviderFactory::Creator>& paymentProviderRegistry() {
    static std::map<AssetType, PaymentProviderFactory::Creator> registry;
    return registry;
}

}  // namespace

std::optional<ServiceModel> PaymentProviderFactory::defaultService(AssetType kind) {
    if (kind == AssetType::mposPushPayment) {
        return ServiceModel{QStringLiteral("VAQR"), QStringLiteral("VIETQR"), QString(),
                            QStringLiteral("CREATE_QR"), {}};
    }
    if (kind == AssetType::vnpayPos) {
        return ServiceModel{QStringLiteral("VNPAY_QRCODE"), QStringLiteral("Thanh toán QR"),
                            QString(), QString(), {}};
    }
    return std::nullopt;
}

std::unique_ptr<PaymentProvider> PaymentProviderFactory::create(
    const Asset& fund, const std::optional<ServiceModel>& serviceModel) {
    const std::optional<AssetType> kind = fund.kind();
    if (!kind) throw PaymentProviderUnimplemented("Not implemented for an unknown fund kind");
    std::optional<ServiceModel> service = serviceModel;
    if (!service) service = defaultService(*kind);
    const auto& registry = paymentProviderRegistry();
    if (const auto it = registry.find(*kind); it != registry.end()) return it->second(fund, service);
    switch (*kind) {
        case AssetType::bank:
            return std::make_unique<VietqrPayment>(fund);
        case AssetType::treatment:
            return std::make_unique<PrepaidCardPayment>();
        case AssetType::momo:
            return std::make_unique<MomoPayment>(fund);
        case AssetType::zalopay:
            return std::make_unique<ZaloPayment>(fund);
        case AssetType::vnpay:
            return std::make_unique<VnPayPayment>(fund);
        case AssetType::vnpayPos:
            return std::make_unique<VnPayPosPayment>(fund, service);
        case AssetType::mposPushPayment:
            return std::make_unique<MposPushPayment>(fund, service);
        case AssetType::acb:
            return std::make_unique<AcbPayment>(fund);
        default:
            break;
    }
    throw PaymentProviderUnimplemented("Not implemented for " + enumText(*kind).toStdString());
}

void PaymentProviderFactory::registerProvider(AssetType kind, Creator creator) {
    paymentProviderRegistry()[kind] = std::move(creator);
}

void PaymentProviderFactory::unregisterProvider(AssetType kind) {
    paymentProviderRegistry().erase(kind);
}
