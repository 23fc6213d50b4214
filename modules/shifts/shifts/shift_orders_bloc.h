#pragma once

#include <QList>

#include "common/bloc/bloc.h"
#include "data/entities/order/order.h"
#include "shifts/shift_orders_link.h"
#include "shifts/shift_page_args.h"

struct ShiftOrdersState {
    QList<Order> orders;
};

struct ShiftOrdersPageInitiated {
    ShiftOrdersPageArgs args;
};
struct OnCancelOrderSuccess {
    QString orderId;
};

// The orders behind one figure of a shift. The list changes only when an order is cancelled
// from its detail page; it is never reloaded.
class ShiftOrdersBloc : public Bloc<ShiftOrdersState> {
public:
    ShiftOrdersBloc(ShiftOrdersLink::Sources sources, ShiftUi ui, QObject* parent = nullptr);

private:
    ShiftOrdersLink::Sources sources_;
    ShiftUi ui_;
};
