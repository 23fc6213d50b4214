#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One cashier shift with its opening, sales, transfer and closing figures. The keys
// "tranfer_amount" and "infact_amount" are spelt so on the wire.
struct ShiftResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> shiftId;
    std::optional<std::int64_t> shiftLocalId;
    std::optional<std::int64_t> preTransferAccountId;
    std::optional<QString> preTransferAccountName;
    std::optional<std::int64_t> openAccountId;
    std::optional<QString> openAccountName;
    std::optional<std::int64_t> closeAccountId;
    std::optional<QString> closeAccountName;
    std::optional<std::int64_t> afterTransferAccountId;
    std::optional<QString> afterTransferAccountName;
    std::optional<std::int64_t> assetId;
    std::optional<QString> assetName;
    std::optional<double> preAmount;
    std::optional<std::int64_t> preInorderNum;
    std::optional<std::int64_t> prePaycardNum;
    std::optional<std::int64_t> preVoucherNum;
    std::optional<double> saleAmount;
    std::optional<double> saleAmountBeforeDiscount;
    std::optional<double> discountAmount;
    std::optional<double> surchargeAmount;
    std::optional<double> debtAmount;
    std::optional<double> depositAmount;
    std::optional<double> infactAmount;
    std::optional<std::int64_t> saleOrderNum;  // the number of orders
    std::optional<std::int64_t> saleServedNum;
    std::optional<std::int64_t> saleServeNum;
    std::optional<std::int64_t> saleCancelNum;
    std::optional<double> afterAmount;
    std::optional<double> tranferAmount;
    std::optional<std::int64_t> afterInorderNum;
    std::optional<std::int64_t> afterPaycardNum;
    std::optional<std::int64_t> afterVoucherNum;
    std::optional<std::int64_t> importTransactionNum;
    std::optional<std::int64_t> exportTransactionNum;
    std::optional<double> importTransactionAmount;
    std::optional<double> exportTransactionAmount;
    std::optional<double> transactionAmount;
    std::optional<QString> note;
    std::optional<QString> openLocalRegdate;
    std::optional<QString> closeLocalRegdate;
    std::optional<std::int64_t> openLocalBusinessDate;
    std::optional<std::int64_t> closeLocalBusinessDate;
    std::optional<QString> otherWallets;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;
    std::optional<QString> shiftName;
    std::optional<QString> inventoryDetails;
    std::optional<double> otherIncome;
    std::optional<double> otherExpenses;
    std::optional<QString> openDeviceCode;
    std::optional<QString> closeDeviceCode;
    std::optional<double> orderProductCount;
    std::optional<std::int64_t> saleDebtNum;
    std::optional<std::int64_t> saleDiscountNum;
    std::optional<std::int64_t> saleSurchargeNum;
    std::optional<double> saleOrderGrandTotal;  // the orders' grand total, never the order count
    std::optional<double> saleServedGrandTotal;
    std::optional<double> saleServeGrandTotal;
    std::optional<double> saleCancelGrandTotal;
    std::optional<double> saleDebtGrandTotal;
    std::optional<double> saleDiscountGrandTotal;
    std::optional<double> saleSurchargeGrandTotal;
    std::optional<QString> shiftNameLocal;
    std::optional<QString> attachments;
    std::optional<double> actualOrderProductCount;
    std::optional<QString> extraInfoOrders;
    std::optional<std::int64_t> customersNumber;
    std::optional<double> salePaymentApart;
    std::optional<std::int64_t> salePaymentApartNum;
    std::optional<std::int64_t> saleReturnNum;
    std::optional<double> saleReturnGrandTotal;

    // "attachments" reads as "{}" when the key is absent or null.
    static ShiftResponse fromJson(const Json& json);
    // The values under their keys, absent ones as null.
    Json toJson() const;

    bool operator==(const ShiftResponse&) const = default;
};
