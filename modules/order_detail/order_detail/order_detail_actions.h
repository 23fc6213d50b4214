#pragma once

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/enums/permission.h"
#include "data/entities/order/order.h"

// Which actions the order detail offers for an order, decided apart from the widgets.
namespace OrderDetailActions {

enum class Action {
    reject,
    confirm,
    complete,
    pay,
    share,
    edit,
    printBill,
    printDebtReceipt,
};

// The bar under a live order: reject and confirm for a pending order; complete for a paid one
// not yet completed; else pay (unpaid) and share. A completed order gets share and edit.
std::vector<Action> bar(const Order& order, std::optional<std::int64_t> completedStatusId);

// The change of payment funds is allowed for an order paid today with either fund permission,
// or paid within the last 30 days with the 30-day one.
bool editAllowed(const Order& order, const QDateTime& now,
                 const std::function<bool(Permission)>& isGranted);
// No payment by a treatment card and no top-up order.
bool editable(const Order& order);

// The print strip: the bill (or the debt receipt) on the cashier device for a paid or debt order
// that is no top-up, when the user may reprint it.
std::vector<Action> prints(const Order& order, bool isCashier, bool mayReprintBill);

// The reject flow needs the right to cancel: after payment the stronger one.
Permission rejectPermission(const Order& order);

}  // namespace OrderDetailActions
