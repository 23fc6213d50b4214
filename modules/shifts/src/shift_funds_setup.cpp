#include "shifts/shift_funds_setup.h"

#include "shifts/shift_ui.h"

#include <QCoro/QCoroTask>

QString ShiftFundsSetup::encode(const QList<FundsDto>& funds) {
    Json list = Json::array();
    for (const FundsDto& fund : funds) {
        Json map = Json::object();
        map["id"] = fund.id ? Json(*fund.id) : Json();
        map["name"] = fund.name ? Json(fund.name->toStdString()) : Json();
        list.push_back(std::move(map));
    }
    return QString::fromStdString(list.dump());
}

QCoro::Task<std::optional<QList<FundsDto>>> ShiftFundsSetup::ensure(QList<FundsDto> current,
                                                                    CashFunds cashFunds,
                                                                    Update update,
                                                                    const ShiftUi& ui) {
    if (!current.isEmpty()) co_return current;
    QList<FundsDto> funds = cashFunds();
    if (funds.isEmpty()) co_return std::nullopt;
    Json changes = Json::object();
    changes["funds_setup"] = encode(funds).toStdString();
    try {
        co_await update(std::move(changes));
    } catch (...) {
        ui.reportError(std::current_exception());
    }
    co_return funds;
}
