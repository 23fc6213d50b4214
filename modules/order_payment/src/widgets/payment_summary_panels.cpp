#include "order_payment/widgets/payment_summary_panels.h"

#include <QHBoxLayout>

#include "common/controls/text/c_text.h"
#include "common/controls/toggles/c_checkbox.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_info_ext.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "resources/s.h"

namespace {
// A label at the left and an amount at the right, as the summary rows show them.
CText* summaryRow(QWidget* row, const QString& label) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CText::body(label, {.fontWeight = 500, .color = QColor(0x82, 0x82, 0x82)}), 1);
    auto* amount = CText::body(QString(), {.fontWeight = 500});
    layout->addWidget(amount);
    return amount;
}
}  // namespace

PaymentProvisionalAmount::PaymentProvisionalAmount(OrderPaymentBloc* bloc, QWidget* parent)
    : QWidget(parent) {
    amount_ = summaryRow(this, S::current().provisional());
    auto update = [this](const OrderPaymentState& s) {
        amount_->setText(NumberFormatUtils::format(s.getProvisionalAmount()));
    };
    update(bloc->state());
    bloc->listen(this, update);
}

QString PaymentProvisionalAmount::shownAmount() const { return amount_->text(); }

PaymentShippingPrice::PaymentShippingPrice(OrderPaymentBloc* bloc, QWidget* parent)
    : QWidget(parent) {
    amount_ = summaryRow(this, S::current().shippingPrice());
    auto update = [this](const OrderPaymentState& s) {
        const double fee = s.order().shippingPrice;
        amount_->setText(NumberFormatUtils::format(fee));
        setVisible(fee > 0);
    };
    update(bloc->state());
    bloc->listen(this, update);
}

IssuePrepaidCard::IssuePrepaidCard(OrderPaymentBloc* bloc, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The handler flips the option itself: the box only asks for the flip.
    auto* box = new CCheckbox({.value = bloc->state().autoIssueCardSelling,
                               .onChanged = [bloc](bool) { bloc->add(OnChangeAutoIssueCardSelling{}); }});
    layout->addWidget(box);
    layout->addWidget(CText::body(S::current().autoPrintServiceUsageTicket()), 1);
    auto update = [this, box](const OrderPaymentState& s) {
        box->setValue(s.autoIssueCardSelling);
        setVisible(OrderInfoExt::isExistPrepaidCard(s.order()));
    };
    update(bloc->state());
    bloc->listen(this, update);
}
