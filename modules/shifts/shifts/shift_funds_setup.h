#pragma once

#include <QList>

#include <functional>
#include <optional>

#include "common/json.h"
#include "data/entities/shop/funds_dto.h"

namespace QCoro {
template <typename T>
class Task;
}
struct ShiftUi;

// The funds kept in the safe when the shop never chose any: its cash funds, saved back as the
// shop option "funds_setup" so that every device agrees. The write is awaited and sends that
// one key only, so a concurrent edit of another setting is not overwritten; a failed write is
// shown and the shift goes on with the cash funds. None when the shop has no cash fund either.
class ShiftFundsSetup {
public:
    using CashFunds = std::function<QList<FundsDto>()>;
    using Update = std::function<QCoro::Task<void>(Json)>;

    static QCoro::Task<std::optional<QList<FundsDto>>> ensure(QList<FundsDto> current,
                                                              CashFunds cashFunds, Update update,
                                                              const ShiftUi& ui);
    // The JSON text of the list, each fund as {"id", "name"}.
    static QString encode(const QList<FundsDto>& funds);
};
