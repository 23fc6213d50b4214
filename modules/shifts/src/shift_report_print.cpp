#include "shifts/shift_report_print.h"

#include "common/session/user_manager.h"
#include "data/entities/shift/recently_shift.h"
#include "data/entities/user/user.h"
#include "data/shift/shift_params.h"
#include "printing/model/print_data.h"
#include "printing/model/shift_transfer_data.h"
#include "shifts/close_shift_state.h"
#include "shifts/shift_report_rules.h"

namespace {

const QString kReportTimeFormat = QStringLiteral("dd/MM/yyyy, HH:mm");

void reportOverview(ShiftTransferData& d, const ShiftReportRules::OverviewFigures& f) {
    d.saleServedNum = f.paidCount;
    d.saleServedGrandTotal = f.paidTotal;
    d.saleServeNum = f.unpaidCount;
    d.saleServeGrandTotal = f.unpaidTotal;
    d.saleCancelNum = f.cancelledCount;
    d.saleCancelGrandTotal = f.cancelledTotal;
    d.saleDiscountNum = f.promotionCount;
    d.saleDiscountGrandTotal = f.promotionTotal;
    d.saleSurchargeNum = f.surchargeCount;
    d.saleSurchargeGrandTotal = f.surchargeTotal;
    d.saleDebtNum = f.debtCount;
    d.saleDebtGrandTotal = f.debtTotal;
    d.saleReturnNum = f.returnedCount;
    d.saleReturnGrandTotal = f.returnedTotal;
    d.totalCustomer = f.customerCount;
}

std::optional<Json> reportExtra(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    return Json(text->toStdString());
}

}  // namespace

ShiftTransferData ShiftReportPrint::fromClose(const CloseShiftState& state, const CloseShiftParam& param,
                                              const QDateTime& now) {
    const ShiftInfoDto info = state.shiftInfo.value_or(ShiftInfoDto{});
    const QString time = now.toString(kReportTimeFormat);
    ShiftTransferData d;
    const auto signedIn = UserManager::instance().userAs<SignedInUser>();
    d.closeAccountName = signedIn ? signedIn->user().fullName.value_or(QString()) : QString();
    d.shiftName = info.shiftNameLocal;
    d.closeTime = time;
    d.shiftDate = time;
    d.timePrinted = time;
    if (state.timeOpenShift) d.openTime = state.timeOpenShift->toString(kReportTimeFormat);
    d.afterTransferAccountName = param.afterTransferAccountName;
    reportOverview(d, ShiftReportRules::OverviewFigures::of(info));
    d.salePaymentApartNum = info.salePaymentApartNum;
    d.salePaymentApart = info.salePaymentApart;
    d.preAmount = info.preAmount;
    d.salesAmount = param.saleAmount;
    d.otherIncome = state.otherIncome;
    d.otherExpenses = state.otherExpenses;
    d.afterAmount = param.afterAmount;
    d.infactAmount = param.infactAmount.value_or(0);
    d.note = param.note;
    d.extraInfoOrders = reportExtra(param.extraInfoOrders);
    d.defaultAssets = state.fundsInSafe;
    d.listAssets = state.assets;
    if (param.otherWallets) {
        const Json parsed = Json::parse(param.otherWallets->toStdString(), nullptr, false);
        if (parsed.is_array()) {
            d.listAssets.clear();
            for (const Json& item : parsed) d.listAssets.push_back(AssetInfoDto::fromOtherWallets(item));
        }
    }
    d.listUnit = state.units;
    d.listProductGroup = state.productGroups;
    d.listProduct = state.products;
    d.inventoryDetails = state.inventoryDetails;
    if (state.shopOptions) {
        d.inventoryMethod = state.shopOptions->inventoryMethod;
        d.shiftCompareProductFlag = state.shopOptions->shiftCompareProductFlag;
        d.shiftShowInventoryFlag = state.shopOptions->shiftShowInventoryFlag;
    }
    d.productAmount = info.productAmount;
    if (param.actualOrderProductCount) d.actualOrderProductCount = Json(*param.actualOrderProductCount);
    return d;
}

ShiftTransferData ShiftReportPrint::fromShift(const RecentlyShift& shift, const QDateTime& now) {
    const QString time = now.toString(kReportTimeFormat);
    const ShiftInfoOrderDto& extras = shift.shiftInfoOrderDto;
    ShiftTransferData d;
    d.closeAccountName = shift.closeAccountName.value_or(QString());
    d.shiftName = shift.getShiftName();
    if (const auto opened = ShiftReportRules::parseShiftTime(shift.openLocalRegdate)) {
        d.openTime = opened->toString(kReportTimeFormat);
    }
    if (const auto closed = ShiftReportRules::parseShiftTime(shift.closeLocalRegdate)) {
        d.closeTime = closed->toString(kReportTimeFormat);
    }
    d.shiftDate = time;
    d.timePrinted = time;
    d.afterTransferAccountName = shift.afterTransferAccountName;
    reportOverview(d, ShiftReportRules::OverviewFigures::of(shift));
    d.salePaymentApartNum = shift.salePaymentApartNum.value_or(0);
    d.salePaymentApart = shift.salePaymentApart.value_or(0);
    d.preAmount = shift.preAmount.value_or(0);
    d.salesAmount = shift.saleAmount.value_or(0);
    d.otherIncome = shift.otherIncome.value_or(0);
    d.otherExpenses = shift.otherExpenses.value_or(0);
    d.afterAmount = shift.afterAmount.value_or(0);
    d.infactAmount = shift.infactAmount.value_or(0);
    d.note = shift.note;
    d.extraInfoOrders = reportExtra(shift.extraInfoOrders);
    d.defaultAssets = extras.fundsSetup;
    d.listAssets = shift.listAssetInfo;
    d.listUnit = extras.byUnit;
    d.listProductGroup = extras.byProductGroup;
    d.listProduct = extras.byProduct;
    d.inventoryDetails = shift.shiftInventoryDto;
    d.inventoryMethod = extras.inventoryMethod;
    // A stored shift marks a compared product count with any non-zero value.
    d.shiftCompareProductFlag = extras.shiftCompareProductFlag.value_or(0) != 0 ? 1 : 0;
    d.shiftShowInventoryFlag = extras.shiftShowInventoryFlag;
    d.productAmount = shift.orderProductCount;
    if (shift.actualOrderProductCount) d.actualOrderProductCount = Json(*shift.actualOrderProductCount);
    return d;
}

PrintData ShiftReportPrint::build(const CloseShiftState& state, const CloseShiftParam& param,
                                  const QDateTime& now) {
    return fromClose(state, param, now).toPrintData();
}

PrintData ShiftReportPrint::build(const RecentlyShift& shift, const QDateTime& now) {
    return fromShift(shift, now).toPrintData();
}
