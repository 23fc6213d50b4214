#pragma once

#include <QString>

#include "fnb/fnb_home_start.h"

class QWidget;
class ExternalOrderNotiManager;
namespace QCoro {
template <typename T>
class Task;
}

// The online-order alerts and their automatic confirmation over the application's services: one
// manager per sign-in, its popup on the main window's alert layer.
namespace FnbExternalOrders {

// Starts the alerts for the window of `context`; a second start replaces the first.
void start(QWidget* context);
// Stops the alerts and their countdowns (at sign-out).
void dispose();
// The home start's step and the sign-out action.
void bindHomeStart(FnbHomeStart::Hooks& hooks);
ExternalOrderNotiManager* manager();

// Asks the shop's server for the sole right to confirm the order from this device; false when
// another device holds it. Throws when the server cannot be reached.
QCoro::Task<bool> claimConfirmation(QString orderId);

}  // namespace FnbExternalOrders
