#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/entities/fund/asset_info_dto.h"
#include "data/entities/shift/shift_order_product_dto.h"
#include "data/entities/shop/funds_dto.h"
#include "data/entities/shop/shift_inventory_dto.h"

struct PrintData;

// The figures of a shift hand-over report. Built once by the shift closing or the shift detail,
// never changed afterwards; `toPrintData` wraps it in print data of the hand-over kind, which
// always prints as an image with its own fixed layout (ShiftTemplateBuilder). Texts print as
// given: callers format times as "dd/MM/yyyy, HH:mm".
struct ShiftTransferData {
    QString closeAccountName;
    std::int64_t saleServedNum = 0;
    QString shiftName;
    std::optional<QString> closeTime;
    std::optional<QString> openTime;
    double saleServedGrandTotal = 0;
    QString timePrinted;

    std::optional<QString> afterTransferAccountName;
    double afterAmount = 0;
    double infactAmount = 0;
    double preAmount = 0;
    double salesAmount = 0;
    double otherIncome = 0;
    double otherExpenses = 0;
    std::int64_t saleServeNum = 0;
    double saleServeGrandTotal = 0;
    std::int64_t salePaymentApartNum = 0;
    double salePaymentApart = 0;
    std::int64_t saleCancelNum = 0;
    double saleCancelGrandTotal = 0;
    std::int64_t saleDiscountNum = 0;
    double saleDiscountGrandTotal = 0;
    std::int64_t saleSurchargeNum = 0;
    double saleSurchargeGrandTotal = 0;
    std::int64_t saleDebtNum = 0;
    double saleDebtGrandTotal = 0;
    std::int64_t saleReturnNum = 0;
    double saleReturnGrandTotal = 0;
    std::int64_t totalCustomer = 0;
    std::optional<QString> note;
    std::optional<QString> shiftDate;
    // A map, or the JSON text of one; only its "note_cash_box" is read.
    std::optional<Json> extraInfoOrders;
    QList<FundsDto> defaultAssets;
    QList<AssetInfoDto> listAssets;
    QList<ShiftOrderProductDto> listUnit;
    QList<ShiftOrderProductDto> listProductGroup;
    QList<ShiftOrderProductDto> listProduct;
    QList<ShiftInventoryDto> inventoryDetails;
    std::int64_t inventoryMethod = 0;  // 0: counted against the opening stock, else the closing
    std::int64_t shiftCompareProductFlag = 0;
    std::int64_t shiftShowInventoryFlag = 0;
    std::optional<double> productAmount;
    // Read as a number; a text is parsed.
    std::optional<Json> actualOrderProductCount;

    // The names of the cash drawer's funds, in order, joined with ", ".
    QString getAssetName() const;
    // The cash drawer note ("note_cash_box") when the extra information holds one.
    QString cashBoxNote() const;
    std::optional<double> countedProductAmount() const;

    PrintData toPrintData() const;

    bool operator==(const ShiftTransferData&) const = default;
};
