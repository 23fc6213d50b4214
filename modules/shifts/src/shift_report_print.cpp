#include "shifts/shift_report_print.h"

#include "common/session/user_manager.h"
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

PrintData ShiftReportPrint::build(const CloseShiftState& state, const CloseShiftParam& param,
                                  const QDateTime& now) {
    const S s = S::current();
    const ShiftInfoDto info = state.shiftInfo.value_or(ShiftInfoDto{});
    PrintData data(TypePrint::shiftTransfer);
    const auto signedIn = UserManager::instance().userAs<SignedInUser>();
    data.staffName = signedIn ? signedIn->user().fullName.value_or(QString()) : QString();
    data.staffNamePrint = param.afterTransferAccountName.value_or(QString());
    data.workShiftName = info.shiftNameLocal;
    data.orderLocalId = QString::number(info.shiftLocalId);
    data.timeOut = now.toString(kReportTimeFormat);
    data.timePrinted = data.timeOut;
    data.timeCreated = data.timeOut;
    if (state.timeOpenShift) data.timeIn = state.timeOpenShift->toString(kReportTimeFormat);
    data.noteBill = param.note;
    data.numberOfCustomer = info.customersNumber;
    data.totalPrice = param.afterAmount;
    data.totalPay = param.afterAmount;
    data.totalPaid = param.infactAmount.value_or(0);

    data.items.push_back(reportLine(s.preMoney(), info.preAmount));
    data.items.push_back(reportLine(s.amountSaleInShift(), param.saleAmount));
    if (state.otherIncome > 0) data.items.push_back(reportLine(s.otherIncome(), state.otherIncome));
    if (state.otherExpenses > 0) {
        data.items.push_back(reportLine(s.otherExpenses(), -state.otherExpenses));
    }
    data.items.push_back(reportLine(s.handoverTotalAmount(), param.afterAmount));
    data.items.push_back(reportLine(s.actualEndMoney(), param.infactAmount.value_or(0)));
    data.items.push_back(
        reportLine(s.billPaid(), info.saleServedGrandTotal, double(info.saleServedNum)));
    data.items.push_back(
        reportLine(s.billUnpaid(), info.saleServeGrandTotal, double(info.saleServeNum)));
    data.items.push_back(
        reportLine(s.billCancel(), info.saleCancelGrandTotal, double(info.saleCancelNum)));
    data.items.push_back(reportLine(s.billDebt(), info.saleDebtGrandTotal, double(info.saleDebtNum)));
    data.items.push_back(
        reportLine(s.returnOrder(), info.saleReturnGrandTotal, double(info.saleReturnNum)));
    const QList<AssetInfoDto> funds =
        param.otherWallets ? [&] {
            QList<AssetInfoDto> read;
            const Json parsed = Json::parse(param.otherWallets->toStdString(), nullptr, false);
            if (!parsed.is_array()) return state.assets;
            for (const Json& item : parsed) read.push_back(AssetInfoDto::fromOtherWallets(item));
            return read;
        }()
                           : state.assets;
    for (const AssetInfoDto& fund : funds) {
        if (fund.walletId == -1) continue;
        const double amount = fund.actualEndingBalance ? *fund.actualEndingBalance
                                                       : fund.saleAmount.value_or(0);
        data.items.push_back(reportLine(fund.walletName.value_or(QString()), amount,
                                        double(fund.numberOrder.value_or(0))));
    }
    return data;
}
