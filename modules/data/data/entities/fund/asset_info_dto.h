#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

struct AssetInfoResponse;

// One fund's figures for one shift: opening, movements, expected and counted closing, and the
// cashier's verification marks. Every field may be absent but the two flags.
struct AssetInfoDto {
    std::optional<std::int64_t> walletId;
    std::optional<QString> walletName;
    std::optional<double> saleAmount;
    std::optional<std::int64_t> importTransactionNum;
    std::optional<std::int64_t> exportTransactionNum;
    std::optional<double> incomeAmount;
    std::optional<double> expenseAmount;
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

    // The shift-record form; a value that does not read leaves its field absent (a flag false).
    static AssetInfoDto fromOtherWallets(const Json& map);
    static AssetInfoDto fromResponse(const AssetInfoResponse& response);
    // The shift-record form: 22 keys in their fixed order, absent fields as null; the voucher
    // counts and the transaction total are not written.
    Json toJson() const;
    // Every key the reader knows, the voucher counts and transaction total too, absent values as
    // null: what a shift record keeps in its "other_wallets" text, so that fromOtherWallets gives
    // an equal fund back.
    Json toOtherWallets() const;
    static QString encodeOtherWallets(const QList<AssetInfoDto>& list);
    // The placeholder of a loading shift.
    static AssetInfoDto fake();

    // A copy in which each given value replaces its field (a copy never clears one).
    struct Changes {
        std::optional<double> actualEndingBalance;
        std::optional<std::int64_t> actualEndingNumberOfOrder;
        std::optional<bool> isSafeBox;
        std::optional<bool> isVerify;
        std::optional<QString> note;
        std::optional<QString> partnerType;
    };
    AssetInfoDto copyWith(const Changes& changes) const;

    friend bool operator==(const AssetInfoDto& a, const AssetInfoDto& b);
};
