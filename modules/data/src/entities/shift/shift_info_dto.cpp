#include "data/entities/shift/shift_info_dto.h"

#include "network/models/shift_info_response.h"

ShiftInfoDto ShiftInfoDto::fromResponse(const ShiftInfoResponse& r) {
    ShiftInfoDto dto;
    dto.preAmount = r.preAmount.value_or(0);
    dto.saleOrderNum = r.saleOrderNum.value_or(0);
    dto.saleServedNum = r.saleServedNum.value_or(0);
    dto.saleServeNum = r.saleServeNum.value_or(0);
    dto.saleCancelNum = r.saleCancelNum.value_or(0);
    dto.saleDebtNum = r.saleDebtNum.value_or(0);
    dto.saleDiscountNum = r.saleDiscountNum.value_or(0);
    dto.saleSurchargeNum = r.saleSurchargeNum.value_or(0);
    dto.salePaymentApartNum = r.salePaymentApartNum.value_or(0);
    dto.saleReturnNum = r.saleReturnNum.value_or(0);
    dto.saleReturnGrandTotal = r.saleReturnGrandTotal.value_or(0);
    dto.saleOrderGrandTotal = r.saleOrderGrandTotal.value_or(0);
    dto.saleServedGrandTotal = r.saleServedGrandTotal.value_or(0);
    dto.saleServeGrandTotal = r.saleServeGrandTotal.value_or(0);
    dto.saleCancelGrandTotal = r.saleCancelGrandTotal.value_or(0);
    dto.saleDebtGrandTotal = r.saleDebtGrandTotal.value_or(0);
    dto.saleDiscountGrandTotal = r.saleDiscountGrandTotal.value_or(0);
    dto.saleSurchargeGrandTotal = r.saleSurchargeGrandTotal.value_or(0);
    dto.salePaymentApart = r.salePaymentApart.value_or(0);
    for (const AssetInfoResponse& fund : r.assets) {
        dto.listAssetInfo.push_back(AssetInfoDto::fromResponse(fund));
    }
    dto.otherIncome = r.otherIncome.value_or(0);
    dto.otherExpenses = r.otherExpenses.value_or(0);
    for (const ShiftInventoryResponse& line : r.inventoryDetails) {
        dto.inventoryDetails.push_back(ShiftInventoryDto::fromResponse(line));
    }
    dto.customersNumber = r.customersNumber.value_or(0);
    dto.productAmount = r.productAmount.value_or(0);
    dto.shiftLocalId = r.shiftLocalId.value_or(0);
    dto.shiftId = r.shiftId.value_or(0);
    dto.assetId = r.assetId.value_or(0);
    dto.shiftNameLocal = r.shiftNameLocal.value_or(QString());
    dto.note = r.note.value_or(QString());
    return dto;
}

ShiftInfoDto ShiftInfoDto::fake() {
    ShiftInfoDto dto;
    for (std::int64_t* count :
         {&dto.saleOrderNum, &dto.saleServedNum, &dto.saleServeNum, &dto.saleCancelNum,
          &dto.saleDebtNum, &dto.saleDiscountNum, &dto.saleSurchargeNum, &dto.salePaymentApartNum,
          &dto.saleReturnNum}) {
        *count = 10;
    }
    for (double* total :
         {&dto.saleReturnGrandTotal, &dto.saleOrderGrandTotal, &dto.saleServedGrandTotal,
          &dto.saleServeGrandTotal, &dto.saleCancelGrandTotal, &dto.saleDebtGrandTotal,
          &dto.saleDiscountGrandTotal, &dto.saleSurchargeGrandTotal, &dto.salePaymentApart,
          &dto.otherIncome, &dto.otherExpenses}) {
        *total = 100000;
    }
    dto.listAssetInfo = {AssetInfoDto::fake(), AssetInfoDto::fake(), AssetInfoDto::fake()};
    return dto;
}
