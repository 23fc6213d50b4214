#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "common/json.h"
#include "data/entities/order/order.h"
#include "shifts/shift_ui.h"

namespace QCoro {
template <typename T>
class Task;
}

// Asks for the orders behind one figure of a shift (the server's order kind; 0 is every order)
// and hands them to `onOrders`, which opens the order list.
struct OpenShiftDetailPage {
    int orderType = 0;
    std::function<void(QList<Order>)> onOrders;
};

// Opens the server detail of one order of a shift; `onDone` runs after the detail page
// cancelled the order.
struct OnTapDetailOrder {
    QPointer<QWidget> context;
    QString orderId;
    std::function<void()> onDone;
};

// How the shift pages reach an order's detail page. The detail pages belong to a module built
// after this one's callers are wired, so the application sets the opener at start; without one
// nothing opens.
namespace ShiftOrdersLink {

// Shows the order in print-preview mode; `onCancelled` runs (and the detail page closes) when
// the order is cancelled there.
using Opener = std::function<void(QWidget* context, const Order& order,
                                  std::function<void()> onCancelled)>;
void setOpener(Opener opener);
const Opener& opener();

// What opening one order needs: its server detail and the page opener.
struct Sources {
    std::function<QCoro::Task<Order>(QString orderId)> orderDetail;
    Opener open;
    static Sources standard();
};

// Fetches the order under the loading layer and opens it while `event.context` is still on
// screen; a failed fetch is reported and opens nothing.
QCoro::Task<void> openDetail(Sources sources, ShiftUi ui, OnTapDetailOrder event);

// Fetches the orders of a figure (`query` names the shift and the kind) under the loading layer
// and hands them to `onOrders`; a failure is reported and hands nothing.
QCoro::Task<void> openFigure(std::function<QCoro::Task<QList<Order>>(Json)> fetch, Json query, ShiftUi ui,
                             std::function<void(QList<Order>)> onOrders);

}  // namespace ShiftOrdersLink
