#include "shifts/shift_orders_bloc.h"

#include <QCoro/QCoroTask>

ShiftOrdersBloc::ShiftOrdersBloc(ShiftOrdersLink::Sources sources, ShiftUi ui, QObject* parent)
    : Bloc<ShiftOrdersState>(ShiftOrdersState{}, parent),
      sources_(std::move(sources)),
      ui_(std::move(ui)) {
    on<ShiftOrdersPageInitiated>(
        [](const ShiftOrdersPageInitiated& event, Emitter<ShiftOrdersState>& emitter) {
            emitter(ShiftOrdersState{event.args.orders});
        });
    on<OnTapDetailOrder>([this](const OnTapDetailOrder& event, Emitter<ShiftOrdersState>&) {
        return ShiftOrdersLink::openDetail(sources_, ui_, event);
    });
    on<OnCancelOrderSuccess>(
        [this](const OnCancelOrderSuccess& event, Emitter<ShiftOrdersState>& emitter) {
            QList<Order> kept;
            for (const Order& order : state().orders) {
                if (order.localId != event.orderId) kept.push_back(order);
            }
            emitter(ShiftOrdersState{std::move(kept)});
        });
}
