#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "composite/order/manager_code_gate.h"

namespace QCoro {
template <typename T>
class Task;
}
class QWidget;

// The small order dialogs the order screens share. None changes data itself: each hands what
// the user chose to the caller's callback. Each confirming button acts once: the first tap runs
// the callback and closes the dialog, and any further tap before it is gone does nothing.

// Asks for the manager code before a user without the cancel right cancels an order; true when
// the typed code was accepted, none when the user cancelled or dismissed it.
namespace ConfirmManagerCodeDialog {
QCoro::Task<std::optional<bool>> show(QWidget* context, ManagerCodeGate::Check check);
}

// "Bạn có muốn hủy đơn hàng này không?" with a required reason; the reason when confirmed, none
// when closed any other way.
namespace CancelReasonDialog {
QCoro::Task<std::optional<QString>> show(QWidget* context);
}

// A cancel reason (required) and whether to print cancellation tickets.
namespace ConfirmCancelOrderDialog {
using OnConfirm =
    std::function<void(const QString& reason, bool printCancelOrder, bool printCancelItem)>;
QCoro::Task<void> show(QWidget* context, OnConfirm onConfirm, bool showPrintItem = false);
}

// The same for one order line; an empty reason is accepted.
namespace ConfirmCancelItemDialog {
using OnConfirm = std::function<void(const QString& reason, bool printCancelItem)>;
QCoro::Task<void> show(QWidget* context, const QString& title, OnConfirm onConfirm);
}

// Confirms a delivery order with a note and, where the carrier needs one, a waybill code.
namespace ConfirmDeliveryDialog {
using OnSubmit =
    std::function<void(const QString& note, const QString& waybill, bool confirmAndDelivery)>;
QCoro::Task<void> show(QWidget* context, OnSubmit onSubmit, bool showWaybillCode);
}
