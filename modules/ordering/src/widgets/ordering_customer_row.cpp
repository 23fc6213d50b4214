#include "ordering/widgets/ordering_customer_row.h"

#include <QVBoxLayout>

#include "common/bloc/bloc.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/payment_method_dto.h"
#include "ordering/app_bar/ordering_app_bar_rules.h"
#include "ordering/order/ordering_order_bloc.h"

OrderingCustomerRow::OrderingCustomerRow(OrderingOrderBloc* order, OrderingAppBarEnvironment env,
                                         CartCustomerPages pages, QWidget* parent)
    : QWidget(parent), order_(order), env_(std::move(env)), pages_(std::move(pages)) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    if (order) {
        connect(order, &BlocBase::stateChanged, this, [this] { redraw(); });
    }
    redraw();
}

CartCustomerView OrderingCustomerRow::viewOf(const std::optional<OrderCustomer>& customer) {
    CartCustomerView view;
    if (!customer || customer->id == 0) return view;
    view.id = customer->id;
    view.name = customer->name;
    view.phone = customer->phoneNumber;
    return view;
}

OrderCustomer OrderingCustomerRow::customerOf(const CartCustomerView& view) {
    OrderCustomer customer;
    customer.id = view.id.value_or(0);
    customer.name = view.name.value_or(QString());
    customer.phoneNumber = view.phone;
    return customer;
}

void OrderingCustomerRow::change(const std::optional<CartCustomerView>& chosen) {
    if (!order_) return;
    const Permission needed = OrderingAppBarRules::editPermission(order_->state().order());
    if (env_.checkAndNoti && !env_.checkAndNoti(needed)) return;
    std::optional<OrderCustomer> next;
    if (chosen && chosen->isCustomer()) next = customerOf(*chosen);
    order_->add(OnChangeCustomer{next});
}

void OrderingCustomerRow::redraw() {
    if (!order_) return;
    const OrderingOrderState& state = order_->state();
    const Order& order = state.order();
    const bool external = OrderInfoExt::isExternalOrder(order);
    const QList<PaymentMethodDto> payments = OrderPaymentMethodExt::getPaymentMethods(order);
    const QString key = QString::fromStdString(
        (state.customer ? state.customer->toJson() : Json()).dump() + "|" +
        std::to_string(order.customerId.value_or(0)) + "|" + (external ? "x" : "-") + "|" +
        std::to_string(payments.size()));
    if (bar_ && key == shownKey_) return;
    shownKey_ = key;

    SCCustomerBar::Settings settings;
    if (state.customer && state.customer->id != 0) settings.customer = viewOf(state.customer);
    settings.canRemove = !external;
    settings.canOpenDetail = !external;
    settings.paymentMethods = payments;
    settings.pages = pages_;
    if (!external) {
        QPointer<OrderingCustomerRow> self(this);
        settings.onChanged = [self](std::optional<CartCustomerView> chosen) {
            if (self) self->change(chosen);
        };
    }
    // The old bar may be the one whose choice led here: it goes once its call has returned.
    if (bar_) {
        bar_->hide();
        bar_->deleteLater();
    }
    bar_ = new SCCustomerBar(std::move(settings), this);
    bar_->setObjectName(QStringLiteral("orderCustomerBar"));
    layout_->addWidget(bar_);
}
