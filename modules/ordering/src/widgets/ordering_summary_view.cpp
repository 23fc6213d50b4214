#include "ordering/widgets/ordering_summary_view.h"

#include <QVBoxLayout>

#include "common/bloc/bloc.h"
#include "ordering/order/ordering_order_bloc.h"
#include "sales_core/cart/order/ordering_order_summary.h"

OrderingSummaryView::OrderingSummaryView(OrderingOrderBloc* order, bool showProvisional,
                                         QWidget* parent)
    : QWidget(parent), order_(order) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    OrderingOrderSummary::Settings settings;
    settings.showProvisional = showProvisional;
    QPointer<OrderingOrderBloc> o(order);
    settings.onDeleteNote = [o] {
        if (o) o->add(OnChangeOrderNote{QString()});
    };
    settings.onDeleteOrderDiscount = [o](const DischargeDto& entry) {
        if (o) o->add(OnDeleteOrderDiscount{entry});
    };
    settings.onDeleteOrderSurcharge = [o](const DischargeDto& entry) {
        if (o) o->add(OnDeleteOrderSurcharge{entry});
    };
    settings.onDeletePromotion = [o](const DischargeDto& entry) {
        if (o) o->add(OnDeletePromotion{entry, std::nullopt});
    };
    summary_ = new OrderingOrderSummary(std::move(settings), this);
    layout->addWidget(summary_);
    if (order) {
        connect(order, &BlocBase::stateChanged, this, [this] {
            if (order_ && order_->state().rebuildSummary) redraw();
        });
    }
    redraw();
}

void OrderingSummaryView::redraw() {
    if (!order_) return;
    const OrderingOrderState& state = order_->state();
    OrderingOrderSummary::Facts facts;
    facts.taxMode2 = state.shopOptions && state.shopOptions->typeTaxCalculation == 2;
    facts.vatReduction = state.order().vatReductionAmount.value_or(0);
    summary_->setOrder(state.order(), facts);
}
