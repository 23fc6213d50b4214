#include "delivery/delivery_pages.h"

#include <QButtonGroup>
#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/navigation/navigator.h"
#include "common/utils/number_format_utils.h"
#include "delivery/delivery_detail_bloc.h"
#include "delivery/delivery_routes.h"
#include "delivery/delivery_unit_bloc.h"
#include "delivery/ordering_delivery_bloc.h"
#include "resources/s.h"


namespace {

QString pagesMoney(double value) {
    return NumberFormatUtils::format(value);
}

// A summary row: the label left, the signed amount right; nothing for an amount of exactly 0.
void pagesMoneyRow(QVBoxLayout* into, const QString& label, double value, bool negative = false) {
    if (value == 0) return;
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label));
    row->addStretch();
    row->addWidget(new QLabel((negative ? QStringLiteral("-") : QString()) + pagesMoney(value)));
    into->addLayout(row);
}

void pagesClear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        if (QLayout* l = item->layout()) {
            pagesClear(l);
        }
        delete item;
    }
}

}  // namespace

OrderingDeliveryPage::OrderingDeliveryPage(QWidget* parent) : QWidget(parent) {
    build(OrderingDeliveryEnvironment::standard());
}

OrderingDeliveryPage::OrderingDeliveryPage(OrderingDeliveryEnvironment environment, QWidget* parent)
    : QWidget(parent) {
    build(std::move(environment));
}

void OrderingDeliveryPage::build(OrderingDeliveryEnvironment environment) {
    using namespace OrderingDeliveryEvents;
    setObjectName(QStringLiteral("orderingDeliveryPage"));
    bloc_ = new OrderingDeliveryBloc(std::move(environment), this);
    QPointer<OrderingDeliveryPage> self(this);
    bloc_->afterCreate = [self] {
        if (!self) return;
        if (Navigator* nav = Navigator::maybeOf(self)) nav->pop();
    };
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(S::current().delivery(), this);
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:500;"));
    outer->addWidget(title);

    auto* columns = new QHBoxLayout;
    outer->addLayout(columns, 1);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    // Customer, order type and address.
    customer_ = new QLabel(this);
    customer_->setObjectName(QStringLiteral("deliveryCustomer"));
    left->addWidget(customer_);
    auto* types = new QHBoxLayout;
    delivery_ = new QRadioButton(S::current().delivery(), this);
    pickUp_ = new QRadioButton(S::current().atStore(), this);
    auto* typeGroup = new QButtonGroup(this);
    typeGroup->addButton(delivery_);
    typeGroup->addButton(pickUp_);
    types->addWidget(delivery_);
    types->addWidget(pickUp_);
    left->addLayout(types);
    connect(delivery_, &QRadioButton::clicked, this, [this] { bloc_->add(OnChangeOrderTypeDelivery{4}); });
    connect(pickUp_, &QRadioButton::clicked, this, [this] { bloc_->add(OnChangeOrderTypeDelivery{2}); });
    auto* address = new QHBoxLayout;
    street_ = new QLineEdit(this);
    ward_ = new QLineEdit(this);
    province_ = new QLineEdit(this);
    street_->setPlaceholderText(S::current().address());
    for (QLineEdit* e : {street_, ward_, province_}) {
        address->addWidget(e);
        connect(e, &QLineEdit::editingFinished, this, [this] {
            bloc_->add(OnSaveAddressDelivery{{street_->text(), ward_->text(), province_->text()},
                                             bloc_->state().deliveryLat, bloc_->state().deliveryLng});
        });
    }
    left->addLayout(address);

    // The lines.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* linesHost = new QWidget;
    lines_ = new QVBoxLayout(linesHost);
    lines_->setAlignment(Qt::AlignTop);
    scroll->setWidget(linesHost);
    left->addWidget(scroll, 1);

    // Shipping row: the carrier and its fee.
    auto* shipping = new QHBoxLayout;
    carrier_ = new QLabel(this);
    carrier_->setObjectName(QStringLiteral("deliveryCarrier"));
    auto* choose = new QPushButton(S::current().selectDeliveryUnit(), this);
    fee_ = new QLineEdit(this);
    fee_->setPlaceholderText(S::current().shippingFee());
    shipping->addWidget(carrier_, 1);
    shipping->addWidget(fee_);
    shipping->addWidget(choose);
    right->addLayout(shipping);
    connect(fee_, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const double fee = fee_->text().remove(QLatin1Char(',')).remove(QLatin1Char('.')).toDouble(&ok);
        if (ok) bloc_->add(OnChangeOrderShippingPrice{fee});
    });
    connect(choose, &QPushButton::clicked, this, [this] {
        Navigator* nav = Navigator::maybeOf(this);
        if (!nav) return;
        QPointer<OrderingDeliveryBloc> bloc(bloc_);
        DeliveryUnitPageArgs args{bloc_->state().order.clone(), [bloc](Order chosen) {
                                      if (bloc) bloc->add(OnUpdateOrderShippingDelivery{std::move(chosen)});
                                  }};
        nav->pushNamed(QString::fromLatin1(DeliveryRoutes::kDeliveryUnit), QVariant::fromValue(args));
    });

    // Payment.
    auto* payment = new QHBoxLayout;
    cod_ = new QRadioButton(S::current().payOnDelivery(), this);
    prepaid_ = new QRadioButton(S::current().prepaid(), this);
    auto* payGroup = new QButtonGroup(this);
    payGroup->addButton(cod_);
    payGroup->addButton(prepaid_);
    payment->addWidget(cod_);
    payment->addWidget(prepaid_);
    right->addLayout(payment);
    connect(cod_, &QRadioButton::clicked, this,
            [this] { bloc_->add(OnChangePaymentMethodDelivery{OrderDeliveryPaymentType::cod}); });
    connect(prepaid_, &QRadioButton::clicked, this,
            [this] { bloc_->add(OnChangePaymentMethodDelivery{OrderDeliveryPaymentType::bankTransfer}); });
    funds_ = new QWidget(this);
    new QHBoxLayout(funds_);
    right->addWidget(funds_);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("deliverySummary"));
    right->addWidget(summary_);
    right->addStretch();

    // Note and bottom bar.
    note_ = new QLineEdit(this);
    note_->setPlaceholderText(S::current().note());
    connect(note_, &QLineEdit::editingFinished, this, [this] { bloc_->add(OnChangeNoteDelivery{note_->text()}); });
    outer->addWidget(note_);
    order_ = new QPushButton(S::current().order(), this);
    order_->setObjectName(QStringLiteral("deliveryOrderButton"));
    connect(order_, &QPushButton::clicked, this, [this] { submit(); });
    outer->addWidget(order_);

    bloc_->listen(this, [this](const OrderingDeliveryState&) { rebuild(); });
    bloc_->add(OnInitDelivery{});
    rebuild();
}

OrderingDeliveryPage::~OrderingDeliveryPage() {
    if (bloc_) {
        bloc_->setParent(nullptr);
        bloc_->closeAndDeleteLater();
    }
}

void OrderingDeliveryPage::submit() {
    using namespace OrderingDeliveryEvents;
    if (!bloc_->isValidField()) return;
    if (bloc_->state().paymentType == OrderDeliveryPaymentType::cod) bloc_->add(OnSaveOrderDelivery{});
    else bloc_->add(OnCreateOrderDelivery{false});
}

void OrderingDeliveryPage::rebuild() {
    using namespace OrderingDeliveryEvents;
    const OrderingDeliveryState& s = bloc_->state();
    const Order& order = s.order;
    customer_->setText(s.customer ? s.customer->name.value_or(QString()) + QStringLiteral(" · ") + s.customer->tel.value_or(QString())
                                  : S::current().customer());
    const bool pickUp = !s.isDelivery();
    delivery_->setChecked(!pickUp);
    pickUp_->setChecked(pickUp);
    for (QLineEdit* e : {street_, ward_, province_}) e->setEnabled(!pickUp);

    pagesClear(lines_);
    for (const OrderItem& line : order.orderItems) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(line.productName), 1);
        row->addWidget(new QLabel(QStringLiteral("x") + NumberFormatUtils::format(line.number)));
        row->addWidget(new QLabel(pagesMoney(line.grandTotal)));
        auto* remove = new QPushButton(QStringLiteral("delete"));
        remove->setObjectName(QStringLiteral("deleteLine_") + line.orderProductLocalId);
        const OrderItem copy = line;
        connect(remove, &QPushButton::clicked, this, [this, copy] { bloc_->add(OnDeleteOrderItemDelivery{copy}); });
        row->addWidget(remove);
        lines_->addLayout(row);
    }

    const std::optional<OrderDelivery> record = order.getOrderDelivery();
    carrier_->setText(order.deliveryExternalServiceName.value_or(QString()));
    if (!fee_->hasFocus()) fee_->setText(record ? pagesMoney(record->shippingFee) : QString());
    fee_->setEnabled(!pickUp);
    cod_->setChecked(s.paymentType == OrderDeliveryPaymentType::cod);
    prepaid_->setChecked(s.paymentType == OrderDeliveryPaymentType::bankTransfer);

    QLayout* fundRow = funds_->layout();
    pagesClear(fundRow);
    funds_->setVisible(s.paymentType == OrderDeliveryPaymentType::bankTransfer);
    for (const Asset& fund : s.assetModelsBank) {
        auto* button = new QPushButton(fund.name);
        button->setCheckable(true);
        button->setChecked(s.assetIds().contains(fund.assetId));
        const Asset copy = fund;
        connect(button, &QPushButton::clicked, this, [this, copy] { bloc_->add(OnSelectNewAssetDelivery{copy, std::nullopt}); });
        fundRow->addWidget(button);
    }

    QStringList lines;
    auto add = [&lines](const QString& label, double value) {
        if (value != 0) lines << label + QStringLiteral(": ") + pagesMoney(value);
    };
    add(S::current().provisional(), order.total);
    add(S::current().shippingFee(), order.shippingPrice);
    if (record && record->cod > 0) add(S::current().cod(), record->cod);
    lines << S::current().totalPayment() + QStringLiteral(": ") + pagesMoney(s.getTotalAmount());
    summary_->setText(lines.join(QLatin1Char('\n')));
    if (!note_->hasFocus()) note_->setText(order.note.value_or(QString()));
}

DeliveryDetailPage::DeliveryDetailPage(Order order, QWidget* parent) : QWidget(parent) {
    build(std::move(order), DeliveryDetailEnvironment::standard());
}

DeliveryDetailPage::DeliveryDetailPage(Order order, DeliveryDetailEnvironment environment, QWidget* parent)
    : QWidget(parent) {
    build(std::move(order), std::move(environment));
}

void DeliveryDetailPage::build(Order order, DeliveryDetailEnvironment environment) {
    setObjectName(QStringLiteral("deliveryDetailPage"));
    bloc_ = new DeliveryDetailBloc(std::move(environment), this);
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    outer->addLayout(body_, 1);
    auto* actions = new QHBoxLayout;
    auto* cancel = new QPushButton(S::current().cancel(), this);
    auto* send = new QPushButton(S::current().sendDelivery(), this);
    auto* complete = new QPushButton(S::current().complete(), this);
    send->setObjectName(QStringLiteral("deliverySend"));
    actions->addWidget(cancel);
    actions->addStretch();
    actions->addWidget(send);
    actions->addWidget(complete);
    outer->addLayout(actions);
    using namespace DeliveryDetailEvents;
    connect(cancel, &QPushButton::clicked, this, [this] { bloc_->add(OnCancelOrder{}); });
    connect(send, &QPushButton::clicked, this, [this] { bloc_->add(OnDeliveryDetailConfirmUnit{}); });
    connect(complete, &QPushButton::clicked, this, [this] { bloc_->add(OnDeliveryDetailComplete{}); });
    bloc_->listen(this, [this](const DeliveryDetailState&) { rebuild(); });
    bloc_->add(OnDeliveryDetailInit{std::move(order)});
}

DeliveryDetailPage::~DeliveryDetailPage() {
    if (bloc_) {
        bloc_->setParent(nullptr);
        bloc_->closeAndDeleteLater();
    }
}

void DeliveryDetailPage::rebuild() {
    pagesClear(body_);
    const Order& order = bloc_->state().order;
    auto* title = new QLabel(S::current().order() + QLatin1Char(' ') +
                             (order.code.value_or(QString()).isEmpty() ? order.codeLocal.value_or(QString()) : *order.code));
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:500;"));
    body_->addWidget(title);
    body_->addWidget(new QLabel(order.deliveryExternalServiceName.value_or(QString())));
    const std::optional<OrderDelivery> record = order.getOrderDelivery();
    if (record) {
        body_->addWidget(new QLabel(S::current().customer() + QStringLiteral(": ") + record->receiverName +
                                    QStringLiteral(" · ") + record->receiverTel));
        body_->addWidget(new QLabel(S::current().address() + QStringLiteral(": ") + record->shippingAddress));
    }
    for (const OrderItem& line : order.orderItems) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(line.productName), 1);
        row->addWidget(new QLabel(QStringLiteral("x") + NumberFormatUtils::format(line.number)));
        row->addWidget(new QLabel(pagesMoney(line.grandTotal)));
        body_->addLayout(row);
    }
    pagesMoneyRow(body_, S::current().provisional(), order.total);
    pagesMoneyRow(body_, S::current().shippingFee(), order.shippingPrice);
    if (record) pagesMoneyRow(body_, S::current().cod(), record->cod);
    pagesMoneyRow(body_, S::current().totalPayment(), order.grandTotal);
    body_->addStretch();
}
