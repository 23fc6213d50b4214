#include "shifts/shift_report_print.h"

#include "common/session/user_manager.h"
#include "data/entities/shift/recently_shift.h"
#include "data/entities/user/user.h"
#include "data/shift/shift_params.h"
#include "printing/model/print_data.h"
#include "resources/s.h"
#include "shifts/close_shift_state.h"

namespace {

const QString kReportTimeFormat = QStringLiteral("dd/MM/yyyy, HH:mm");

ItemData reportLine(const QString& label, double amount, double quantity = 1) {
    ItemData line;
    line.itemName = label;
    line.itemLocalId = label;
    line.itemQuantity = quantity;
    line.totalQuantity = quantity;
    line.itemPrice = amount;
    line.productPrice = amount;
    return line;
}

}  // namespace

ShiftReportPrint::Figures ShiftReportPrint::fromClose(const CloseShiftState& state,
                                                      const CloseShiftParam& param) {
    const ShiftInfoDto info = state.shiftInfo.value_or(ShiftInfoDto{});
    Figures f;
    const auto signedIn = UserManager::instance().userAs<SignedInUser>();
    f.handingOver = signedIn ? signedIn->user().fullName.value_or(QString()) : QString();
    f.takingOver = param.afterTransferAccountName.value_or(QString());
    f.shiftName = info.shiftNameLocal;
    f.shiftLocalId = info.shiftLocalId;
    f.opened = state.timeOpenShift;
    f.note = param.note.value_or(QString());
    f.openingCash = info.preAmount;
    f.sales = param.saleAmount;
    f.otherIncome = state.otherIncome;
    f.otherExpenses = state.otherExpenses;
    f.expectedEnd = param.afterAmount;
    f.counted = param.infactAmount;
    f.overview = ShiftReportRules::OverviewFigures::of(info);
    f.funds = state.assets;
    if (param.otherWallets) {
        const Json parsed = Json::parse(param.otherWallets->toStdString(), nullptr, false);
        if (parsed.is_array()) {
            f.funds.clear();
            for (const Json& item : parsed) f.funds.push_back(AssetInfoDto::fromOtherWallets(item));
        }
    }
    return f;
}

ShiftReportPrint::Figures ShiftReportPrint::fromShift(const RecentlyShift& shift) {
    Figures f;
    f.handingOver = shift.closeAccountName.value_or(QString());
    f.takingOver = shift.afterTransferAccountName.value_or(QString());
    f.shiftName = shift.shiftName.value_or(QString());
    f.shiftLocalId = shift.shiftLocalId.value_or(0);
    f.opened = ShiftReportRules::parseShiftTime(shift.openLocalRegdate);
    f.note = shift.note.value_or(QString());
    f.openingCash = shift.preAmount.value_or(0);
    f.sales = shift.saleAmount.value_or(0);
    f.otherIncome = shift.otherIncome.value_or(0);
    f.otherExpenses = shift.otherExpenses.value_or(0);
    f.expectedEnd = shift.afterAmount.value_or(0);
    f.counted = shift.infactAmount;
    f.overview = ShiftReportRules::OverviewFigures::of(shift);
    f.funds = shift.listAssetInfo;
    return f;
}

PrintData ShiftReportPrint::print(const Figures& f, const QDateTime& now) {
    const S s = S::current();
    PrintData data(TypePrint::shiftTransfer);
    data.staffName = f.handingOver;
    data.staffNamePrint = f.takingOver;
    data.workShiftName = f.shiftName;
    data.orderLocalId = QString::number(f.shiftLocalId);
    data.timeOut = now.toString(kReportTimeFormat);
    data.timePrinted = data.timeOut;
    data.timeCreated = data.timeOut;
    if (f.opened) data.timeIn = f.opened->toString(kReportTimeFormat);
    data.noteBill = f.note;
    data.numberOfCustomer = f.overview.customerCount;
    data.totalPrice = f.expectedEnd;
    data.totalPay = f.expectedEnd;
    data.totalPaid = f.counted.value_or(0);

    data.items.push_back(reportLine(s.preMoney(), f.openingCash));
    data.items.push_back(reportLine(s.sell(), f.sales));
    if (f.otherIncome > 0) data.items.push_back(reportLine(s.otherIncome(), f.otherIncome));
    if (f.otherExpenses > 0) data.items.push_back(reportLine(s.otherExpenses(), -f.otherExpenses));
    data.items.push_back(reportLine(
        s.handoverTotalAmount(), ShiftReportRules::handoverTotal(f.sales, f.otherIncome, f.otherExpenses)));
    data.items.push_back(reportLine(s.endMoney(), f.expectedEnd));
    data.items.push_back(reportLine(s.actualEndMoney(), f.counted.value_or(0)));
    for (const auto& row : ShiftReportRules::overviewRows(f.overview)) {
        if (!row.orderType) continue;  // the customers are in the header
        data.items.push_back(reportLine(row.title, row.amount.value_or(0), double(row.count.value_or(0))));
    }
    for (const AssetInfoDto& fund : f.funds) {
        if (fund.walletId == -1) continue;
        const double amount = fund.actualEndingBalance ? *fund.actualEndingBalance
                                                       : fund.saleAmount.value_or(0);
        data.items.push_back(reportLine(fund.walletName.value_or(QString()), amount,
                                        double(fund.numberOrder.value_or(0))));
    }
    return data;
}

PrintData ShiftReportPrint::build(const CloseShiftState& state, const CloseShiftParam& param,
                                  const QDateTime& now) {
    return print(fromClose(state, param), now);
}
