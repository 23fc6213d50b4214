#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "common/enums/money_enums.h"
#include "common/models/wallet_infos.h"
#include "data/entities/fund/asset.h"

class PaymentProvider;

// Raised for a fund that no provider serves (cash, points, vouchers, …): callers make providers
// only for funds that need the payment screen, so this marks a programming fault.
class PaymentProviderUnimplemented : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Chooses the provider class from the fund's kind. The QR transfer and prepaid-card providers
// are built in; the e-wallet and bank providers join with registerProvider as they are added.
class PaymentProviderFactory {
public:
    using Creator = std::function<std::unique_ptr<PaymentProvider>(
        const Asset& fund, const std::optional<ServiceModel>& service)>;

    static std::unique_ptr<PaymentProvider> create(
        const Asset& fund, const std::optional<ServiceModel>& serviceModel = std::nullopt);

    // Later registrations of a kind replace earlier ones (tests put fakes there).
    static void registerProvider(AssetType kind, Creator creator);
    static void unregisterProvider(AssetType kind);

    // The service a terminal-push or VNPay POS fund uses when none was chosen.
    static std::optional<ServiceModel> defaultService(AssetType kind);
};
