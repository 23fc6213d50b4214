#include "ordering/widgets/ordering_pickup_date_row.h"

#include <QFrame>
#include <QVBoxLayout>

#include "common/bloc/bloc.h"
#include "ordering/order/ordering_order_bloc.h"
#include "resources/s.h"
#include "sales_core/cart/controls/sc_picker_date.h"

OrderingPickupDateRow::OrderingPickupDateRow(OrderingOrderBloc* order, QWidget* parent)
    : QWidget(parent), order_(order) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    auto* hairline = new QFrame(this);
    hairline->setFrameShape(QFrame::HLine);
    hairline->setFixedHeight(1);
    hairline->setStyleSheet(QStringLiteral("color:#E0E0E0;"));
    layout_->addWidget(hairline);
    if (order) connect(order, &BlocBase::stateChanged, this, [this] { redraw(); });
    redraw();
}

void OrderingPickupDateRow::redraw() {
    if (!order_) return;
    const std::optional<QDateTime> date = order_->state().pickupDate;
    if (picker_ && date == shown_) return;
    shown_ = date;
    SCPickerDate::Settings settings;
    settings.date = date;
    settings.label = S::current().pickupDate();
    settings.withTime = true;
    QPointer<OrderingOrderBloc> order = order_;
    settings.onChanged = [order](const QDateTime& picked) {
        if (order) order->add(OnUpdatePickupDate{picked});
    };
    if (picker_) {
        picker_->hide();
        picker_->deleteLater();
    }
    picker_ = new SCPickerDate(std::move(settings), this);
    picker_->setObjectName(QStringLiteral("orderPickupDate"));
    layout_->addWidget(picker_);
}
