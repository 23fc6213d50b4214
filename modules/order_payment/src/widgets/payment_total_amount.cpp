#include "order_payment/widgets/payment_total_amount.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/controls/layout/c_divider.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/payment_method_dto.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "resources/s.h"

double PaymentTotalAmount::amountOf(const Order& order) {
    double paid = 0;
    for (const PaymentMethodDto& line : OrderPaymentMethodExt::getPaymentMethods(order)) {
        paid += line.pay;
    }
    return order.grandTotal - paid;
}

PaymentTotalAmount::PaymentTotalAmount(OrderPaymentBloc* bloc, bool tablet, QWidget* parent)
    : QWidget(parent), tablet_(tablet) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    if (tablet) {
        column->setContentsMargins(16, 12, 16, 12);
        row->addWidget(CText::title(S::current().totalPrice(), {.color = QColor(Qt::white)}), 1);
        amount_ = CText::headline(QString(), {.fontWeight = 700, .color = QColor(Qt::white)});
    } else {
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new CDivider());
        row->addWidget(CText::body(S::current().total(), {.fontWeight = 500}), 1);
        amount_ = CText::body(QString(), {.fontWeight = 700});
    }
    row->addWidget(amount_);
    column->addLayout(row);
    auto update = [this](const OrderPaymentState& s) {
        amount_->setText(NumberFormatUtils::format(amountOf(s.order())));
    };
    update(bloc->state());
    bloc->listen(this, update);
}

QString PaymentTotalAmount::shownAmount() const { return amount_->text(); }

void PaymentTotalAmount::paintEvent(QPaintEvent*) {
    if (!tablet_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the bottom corners are rounded: the band closes the card above it.
    QPainterPath band;
    const QRectF r = rect();
    const double radius = 10;
    band.moveTo(r.topLeft());
    band.lineTo(r.topRight());
    band.lineTo(r.right(), r.bottom() - radius);
    band.quadTo(r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
    band.lineTo(r.left() + radius, r.bottom());
    band.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - radius));
    band.closeSubpath();
    painter.fillPath(band, AppColors::of(this).primary);
}
