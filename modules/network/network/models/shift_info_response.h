#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One money fund in a shift's figures ("debtAmount" is spelt in camel case on the wire).
struct AssetInfoResponse {
    std::optional<std::int64_t> assetId;
    std::optional<QString> assetName;
    std::optional<double> saleAmount;
    std::optional<std::int64_t> importTransactionNum;
    std::optional<std::int64_t> exportTransactionNum;
    std::optional<double> importTransactionAmount;
    std::optional<double> exportTransactionAmount;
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

    static AssetInfoResponse fromJson(const Json& json);

    bool operator==(const AssetInfoResponse&) const = default;
};

// One product's stock movement in a shift.
struct ShiftInventoryResponse {
    std::optional<std::int64_t> productId;
    std::optional<QString> productName;
    std::optional<double> quantity;  // the quantity sold in the shift
    std::optional<double> prestock;
    std::optional<double> endstock;
    std::optional<double> actualStock;
    std::optional<QString> unitName;
    std::optional<std::int64_t> unitId;

    static ShiftInventoryResponse fromJson(const Json& json);

    bool operator==(const ShiftInventoryResponse&) const = default;
};

// The figures of one shift for closing it or looking at it. "transactions" and
// "shift_transfer_local" are nested objects; a missing one reads as empty.
struct ShiftInfoResponse {
    std::optional<double> preAmount;
    std::optional<std::int64_t> saleOrderNum;
    std::optional<std::int64_t> saleServedNum;
    std::optional<std::int64_t> saleServeNum;
    std::optional<std::int64_t> saleCancelNum;
    std::optional<std::int64_t> saleDebtNum;
    std::optional<std::int64_t> saleDiscountNum;
    std::optional<std::int64_t> saleSurchargeNum;
    std::optional<std::int64_t> salePaymentApartNum;
    std::optional<std::int64_t> saleReturnNum;
    std::optional<double> saleOrderGrandTotal;  // the orders' grand total, never the order count
    std::optional<double> saleServedGrandTotal;
    std::optional<double> saleServeGrandTotal;
    std::optional<double> saleCancelGrandTotal;
    std::optional<double> saleDebtGrandTotal;
    std::optional<double> saleDiscountGrandTotal;
    std::optional<double> saleSurchargeGrandTotal;
    std::optional<double> salePaymentApart;
    std::optional<double> saleReturnGrandTotal;
    QList<AssetInfoResponse> assets;
    std::optional<double> totalIncome;
    std::optional<double> totalExpense;
    std::optional<double> otherIncome;
    std::optional<double> otherExpenses;
    QList<ShiftInventoryResponse> inventoryDetails;
    std::optional<QString> preTransferAccountName;
    std::optional<std::int64_t> preTransferAccountId;
    std::optional<std::int64_t> customersNumber;
    std::optional<double> productAmount;
    std::optional<std::int64_t> shiftLocalId;
    std::optional<std::int64_t> shiftId;
    std::optional<std::int64_t> assetId;
    std::optional<QString> shiftNameLocal;
    std::optional<QString> note;

    static ShiftInfoResponse fromJson(const Json& json);

    bool operator==(const ShiftInfoResponse&) const = default;
};
