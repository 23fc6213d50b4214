#include "printing/model/shift_transfer_data.h"

#include "common/utils/number_format_utils.h"
#include "printing/model/print_data.h"

QString ShiftTransferData::getAssetName() const {
    QStringList names;
    for (const FundsDto& fund : defaultAssets) names << fund.name.value_or(QString());
    return names.join(QStringLiteral(", "));
}

QString ShiftTransferData::cashBoxNote() const {
    if (!extraInfoOrders) return {};
    Json extra = *extraInfoOrders;
    if (extra.is_string()) extra = Json::parse(extra.get<std::string>(), nullptr, false);
    if (!extra.is_object()) return {};
    const auto note = extra.find("note_cash_box");
    if (note == extra.end() || !note->is_string()) return {};
    return QString::fromStdString(note->get<std::string>());
}

std::optional<double> ShiftTransferData::countedProductAmount() const {
    if (!actualOrderProductCount) return std::nullopt;
    return NumberFormatUtils::parseDouble(*actualOrderProductCount);
}

PrintData ShiftTransferData::toPrintData() const {
    PrintData data(TypePrint::shiftTransfer);
    data.timePrinted = timePrinted;
    data.shiftTransfer = std::make_shared<const ShiftTransferData>(*this);
    return data;
}
