#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/enums/money_enums.h"
#include "common/json.h"
#include "data/entities/order/payment_method_dto.h"

namespace store {
template <class E>
struct EntityDef;
}

// A money fund a payment is taken into (cash drawer, bank account, provider account, points,
// prepaid cards, vouchers). Store entity 3, keyed by the server's `assetId` (replace on
// conflict). `eWalletInfo` holds the provider's settings, its keys included: it is never logged
// and never part of a checkout draft (see toDraftJson).
struct Asset {
    std::optional<std::int64_t> id;
    std::int64_t assetId = 0;
    QString name;
    std::int64_t defaultFlg = 0;
    std::optional<QString> currencyDenomination;
    std::optional<QString> assetCurrency;
    std::int64_t shopId = 0;
    std::optional<std::int64_t> type;
    std::optional<std::int64_t> eWalletType;
    std::optional<QString> eWalletInfo;
    std::optional<std::int64_t> noRevenueFlg;
    std::int64_t flagQuickPay = 0;
    std::int64_t vietQrFlag = 0;
    std::optional<QString> vietQrParam;
    std::vector<std::int64_t> externalAppIdentifies;

    // Set on copies while a payment is prepared; never stored nor in JSON.
    std::optional<QString> ewalletTransactionLocalId;
    std::optional<QString> prepaidCardChargedId;
    std::optional<double> prepaidCardDebtAmount;
    std::optional<double> pay;
    std::optional<std::int64_t> cardId;
    std::optional<QString> customerName;
    std::optional<std::int64_t> customerId;
    std::optional<VoucherDetail> voucherDetail;
    std::optional<double> customerUsedPoint;

    // The server form (linked applications as objects with "id").
    static Asset fromJsonResponse(const Json& map);
    // The local form (linked applications as integers or their text).
    static Asset fromJson(const Json& map);
    // The local form: fourteen keys in their fixed order, the linked applications as the JSON
    // text of an integer array.
    Json toJson() const;
    // The local form for a draft kept on the device: the provider settings left out (null).
    Json toDraftJson() const;

    // The fund that an order left on credit is paid with; never stored.
    static Asset debt(std::int64_t shopId = 0);
    // The fund a loading list shows.
    static Asset fake();

    // The kind whose type and provider ids match (type 1 and provider 0 when absent).
    std::optional<AssetType> kind() const;
    // Whether a payment with this fund runs a provider step: every provider kind, prepaid cards
    // and debt; a bank fund only with VietQR on and an account given; never cash, points,
    // vouchers or an unknown kind.
    bool needPaymentProcess() const;

    // A copy without the store id; the payment-time fields set on `changes` replace those of
    // this fund, the others are kept (a copy never clears one).
    Asset copyWith(const Asset& changes) const;

    static const store::EntityDef<Asset>& storeEntity();
};

// A group of funds for the payment-method picker. Store entity 4, keyed by `assetGroupId`.
struct AssetGroup {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> assetGroupId;
    std::optional<QString> assetGroupName;
    // The group's funds: a JSON text of an array of funds in the local form.
    std::optional<QString> jsonAssets;

    // The server's group: "id" or else "asset_group_id", "name" or else "asset_group_name", and
    // its "assets" (server form) kept as the local form ("[]" for none).
    static AssetGroup fromJson(const Json& map);
    // The funds in `jsonAssets`, rebuilt on each call; empty when unreadable.
    QList<Asset> assets() const;

    static const store::EntityDef<AssetGroup>& storeEntity();
};
