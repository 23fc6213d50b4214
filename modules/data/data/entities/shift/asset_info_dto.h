#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

struct AssetInfoResponse;

// One money fund's figures in a shift: sales, cash-book movements, partner discounts and the
// opening, expected and counted balances with their order counts.
struct AssetInfoDto {
    std::optional<std::int64_t> walletId;
    std::optional<QString> walletName;
    std::optional<double> saleAmount;
    std::optional<double> incomeAmount;
    std::optional<double> expenseAmount;
    std::optional<std::int64_t> importTransactionNum;
    std::optional<std::int64_t> exportTransactionNum;
    std::optional<double> transactionAmount;
    std::optional<std::int64_t> assetType;
    std::optional<std::int64_t> assetEWalletType;
    std::optional<std::int64_t> numberOrder;
    std::optional<double> beforePartnerDiscount;
    std::optional<double> afterPartnerDiscount;
    std::optional<double> partnerDiscountPrice;
    std::optional<double> debtAmount;
    std::optional<double> beginingBalance;
    std::optional<std::int64_t> beginingNumberOfOrder;
    std::optional<double> endingBalance;
    std::optional<std::int64_t> endingNumberOfOrder;
    std::optional<double> actualEndingBalance;
    std::optional<std::int64_t> actualEndingNumberOfOrder;
    std::optional<QString> note;
    bool isVerify = false;
    bool isSafeBox = false;
    std::optional<QString> partnerType;

    // One element of a shift's "other_wallets" text; never fails on a missing key.
    static AssetInfoDto fromOtherWallets(const Json& map);
    // The same keys back, absent values as null, so that fromOtherWallets gives an equal fund.
    Json toOtherWallets() const;
    static QString encodeOtherWallets(const QList<AssetInfoDto>& list);
    static AssetInfoDto fromResponse(const AssetInfoResponse& response);
    static AssetInfoDto fake();

    bool operator==(const AssetInfoDto&) const = default;
};
