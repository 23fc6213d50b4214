#pragma once

#include <memory>

#include "services/online_order_confirmation.h"
#include "services/online_order_intake.h"

class SaveOrderHelper;
class OrderTicketPrinter;

// The online-order rules over the application's services: the shared saver and print queue, the
// shop's options and statuses, the signed-in user, the app-wide streams and the dialogs. Made
// for each use, because the saver and the queue are replaced at every sign-in; the holder keeps
// them alive while the use runs.
struct FnbOnlineOrders {
    FnbOnlineOrders();
    FnbOnlineOrders(const FnbOnlineOrders&) = delete;
    FnbOnlineOrders& operator=(const FnbOnlineOrders&) = delete;

    std::shared_ptr<SaveOrderHelper> saver;
    std::shared_ptr<OrderTicketPrinter> printer;
    OnlineOrderEnvironment online;
    OnlineOrderIntakeEnvironment intake;  // its `online` is the member above
};

std::shared_ptr<const FnbOnlineOrders> fnbOnlineOrders();
