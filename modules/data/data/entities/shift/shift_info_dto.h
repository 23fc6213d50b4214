#pragma once

#include <QList>
#include <QString>

#include <cstdint>

#include "data/entities/shift/asset_info_dto.h"
#include "data/entities/shop/shift_inventory_dto.h"

struct ShiftInfoResponse;

// The closing summary of a shift: order counts and totals by kind, opening cash, per-fund
// figures, other income and expenses, stock lines, and the shift's identity and note. Every
// field has a value; what the answer lacks is 0 or empty.
struct ShiftInfoDto {
    double preAmount = 0;
    std::int64_t saleOrderNum = 0;
    std::int64_t saleServedNum = 0;
    std::int64_t saleServeNum = 0;
    std::int64_t saleCancelNum = 0;
    std::int64_t saleDebtNum = 0;
    std::int64_t saleDiscountNum = 0;
    std::int64_t saleSurchargeNum = 0;
    std::int64_t salePaymentApartNum = 0;
    std::int64_t saleReturnNum = 0;
    double saleReturnGrandTotal = 0;
    double saleOrderGrandTotal = 0;  // the orders' grand total as the answer model reads it
    double saleServedGrandTotal = 0;
    double saleServeGrandTotal = 0;
    double saleCancelGrandTotal = 0;
    double saleDebtGrandTotal = 0;
    double saleDiscountGrandTotal = 0;
    double saleSurchargeGrandTotal = 0;
    double salePaymentApart = 0;
    QList<AssetInfoDto> listAssetInfo;
    double otherIncome = 0;
    double otherExpenses = 0;
    QList<ShiftInventoryDto> inventoryDetails;
    std::int64_t customersNumber = 0;
    double productAmount = 0;
    std::int64_t shiftLocalId = 0;
    std::int64_t shiftId = 0;
    std::int64_t assetId = 0;
    QString shiftNameLocal;
    QString note;

    static ShiftInfoDto fromResponse(const ShiftInfoResponse& response);
    // The placeholder while the summary loads.
    static ShiftInfoDto fake();

    bool operator==(const ShiftInfoDto&) const = default;
};
