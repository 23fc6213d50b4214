#include "order_detail/order_detail_page.h"

#include <QInputDialog>
#include <QLabel>
#include <QPointer>

#include "common/clock.h"
#include "common/composite/no_permission_page.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/services/log_utils.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/navigation/navigator.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item_attributes.h"
#include "data/entities/order/payment_method_dto.h"
#include "order_detail/edit_payment_dialog.h"
#include "order_detail/order_detail_actions.h"
#include "resources/s.h"
#include "return_order/record_page_kit.h"

using namespace OrderDetailEvents;
using namespace RecordPageKit;
using Action = OrderDetailActions::Action;

namespace {

QString detailDate(const std::optional<QString>& text) {
    if (!text) return {};
    const QDateTime time = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return time.isValid() ? time.toString(QStringLiteral("dd/MM/yyyy, HH:mm")) : QString();
}

bool detailIsTopLevel(const OrderItem& line) {
    const QString parent = line.orderProductParentId.value_or(QString());
    return parent.isEmpty() || parent == QLatin1String("0");
}

}  // namespace

OrderDetailPage::OrderDetailPage(OrderDetailPageArgs args, QWidget* parent)
    : OrderDetailPage(std::move(args), OrderDetailEnvironment::standard(), parent) {}

OrderDetailPage::OrderDetailPage(OrderDetailPageArgs args, OrderDetailEnvironment environment,
                                 QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    const S s = S::current();
    setObjectName(QStringLiteral("orderDetailPage"));
    bloc_ = new OrderDetailBloc(std::move(environment), args_.order, args_.mode);
    if (!PermissionExt::checkAndNoti(Permission::viewOrders)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new NoPermissionPage(s.orderDetail()));
        return;
    }
    std::vector<QWidget*> barActions;
    const std::int64_t status = args_.order.status.value_or(-1);
    if (status != 0 && status != 1 && status != 5) {
        auto* cancel = button(s.cancelOrderShort(), [this] { cancelWithReason(); }, false);
        cancel->setObjectName(QStringLiteral("cancelOrderAction"));
        barActions.push_back(cancel);
    }
    QVBoxLayout* column = scaffold(this, s.orderDetail(), &body_, barActions);
    auto* actionsHolder = new QWidget;
    actions_ = new QVBoxLayout(actionsHolder);
    actions_->setContentsMargins(16, 4, 16, 8);
    column->addWidget(actionsHolder);
    bloc_->listen(this, [this](const OrderDetailState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(OrderDetailEvents::OnInit{});
}

OrderDetailPage::~OrderDetailPage() {
    bloc_->closeAndDeleteLater();
}

void OrderDetailPage::render(const OrderDetailState& state) {
    if (!body_) return;
    if (state.orderVersion == shownVersion_ && state.isInit == shownInit_) return;
    shownVersion_ = state.orderVersion;
    shownInit_ = state.isInit;
    clear(body_);
    clear(actions_);
    if (state.isInit) {
        auto* skeleton = new QLabel;
        skeleton->setObjectName(QStringLiteral("detailSkeleton"));
        skeleton->setMinimumHeight(200);
        skeleton->setStyleSheet(QStringLiteral("background: #F2F2F2; border-radius: 8px;"));
        body_->addWidget(skeleton);
        return;
    }
    const Order& order = state.order;
    addOrderBlock(order, state);
    if (state.mode == OrderDetailMode::waitingPayment) {
        addWaitingActions(order);
    } else {
        addActions(order, state);
    }
}

void OrderDetailPage::addOrderBlock(const Order& order, const OrderDetailState& state) {
    const S s = S::current();
    // Status block.
    QString statusText;
    if (OrderInfoExt::isDebt(order)) {
        statusText = s.debtBill();
    } else if (order.status == 8) {
        statusText = s.merged();
    } else {
        for (const OrderStatus& row : state.allStatus) {
            if (row.statusId == order.status) statusText = row.name;
        }
        if (order.status == 5) statusText = s.cancelled();
    }
    auto* status = new QLabel(statusText);
    status->setObjectName(QStringLiteral("detailStatus"));
    status->setAlignment(Qt::AlignCenter);
    status->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; padding: 8px; color: %1;")
                              .arg(order.status == 5 ? QStringLiteral("#F76262") : QStringLiteral("#1FC16B")));
    body_->addWidget(status);
    const QString customer = OrderCustomerInfoExt::displayCustomerName(order);
    if (!customer.isEmpty()) body_->addWidget(labelRow(s.customerInfo(), customer, true));

    body_->addWidget(heading(s.order().toUpper()));
    if (!order.code.value_or(QString()).isEmpty()) body_->addWidget(new QLabel(s.code() + QStringLiteral(": ") + *order.code));
    auto row = [this](const QString& label, const QString& value) {
        if (!value.isEmpty()) body_->addWidget(labelRow(label, value));
    };
    row(s.referenceCode(), order.codeLocal.value_or(QString()));
    row(s.createdDate(), detailDate(order.regdateLocal));
    const QList<PaymentMethodDto> payments = OrderPaymentMethodExt::getPaymentMethods(order);
    if (!payments.isEmpty()) row(s.paymentDate(), detailDate(payments.back().paydate));
    row(s.orderType1(), order.displayOrderType());
    row(s.area(), order.areaName.value_or(QString()));
    row(s.cashier(), order.cashierName.value_or(QString()));

    body_->addWidget(heading(s.orderInfo()));
    for (const OrderItem& line : order.orderItems) {
        if (!detailIsTopLevel(line)) continue;
        const bool struck = line.status == 5 || line.status == 8;
        const double amount = (line.customerTreatmentCardId.value_or(0) != 0 ? 0 : line.price) * line.number;
        auto* lineRow = labelRow(QString::number(line.number) + QStringLiteral("x ") +
                                     OrderItemAttributeExt::translatedNameWithUnit(line),
                                 money(amount), true);
        lineRow->setObjectName(QStringLiteral("detailLine"));
        if (struck) lineRow->setStyleSheet(QStringLiteral("QLabel { text-decoration: line-through; }"));
        body_->addWidget(lineRow);
        if (OrderItemAttributeExt::isPending(line)) {
            auto* pending = new QLabel(QStringLiteral("+ ") + s.pending());
            pending->setStyleSheet(QStringLiteral("color: #FF8A00;"));
            body_->addWidget(pending);
        }
        if (line.discountPrice > 0) {
            body_->addWidget(labelRow(QStringLiteral("+ ") + s.discount(), money(-line.discountPrice * line.number)));
        }
        if (line.status == 5 && !line.cancelReason.value_or(QString()).isEmpty()) {
            body_->addWidget(new QLabel(QStringLiteral("+ ") + s.cancelReason() + QStringLiteral(": ") + *line.cancelReason));
        }
        if (!line.noteProduct.value_or(QString()).isEmpty()) {
            body_->addWidget(new QLabel(QStringLiteral("+ ") + s.note() + QStringLiteral(": ") + *line.noteProduct));
        }
    }

    body_->addWidget(labelRow(s.provisional(), money(order.total), true));
    if (order.discountPrice != 0) body_->addWidget(labelRow(s.discount(), money(-order.discountPrice)));
    if (order.surchargePrice != 0) body_->addWidget(labelRow(s.surcharge(), QStringLiteral("+") + money(order.surchargePrice)));
    if (state.taxType == 1 && (order.taxPrice > 0 || order.taxPercent > 0)) {
        body_->addWidget(labelRow(s.tax() + QStringLiteral(" (") + QString::number(order.taxPercent) + QStringLiteral("%)"),
                                  QStringLiteral("+") + money(order.taxPrice)));
    }
    if (order.shippingPrice > 0) body_->addWidget(labelRow(s.shippingPrice(), money(order.shippingPrice)));
    const double partner = order.partnerDiscountCreateDebtFlg.value_or(0) == 0 ? order.partnerDiscount : 0;
    body_->addWidget(labelRow(s.totalPayment(), money(order.grandTotal - partner), true));

    if (order.paidTotal > 0) body_->addWidget(labelRow(s.customerPaid().toUpper(), money(order.paidTotal), true));
    if (!payments.isEmpty()) {
        body_->addWidget(heading(s.paymentMethod().toUpper()));
        for (const PaymentMethodDto& payment : payments) {
            auto* paymentRow = labelRow(QStringLiteral("+ ") + payment.assetName.value_or(QString()), money(payment.pay));
            paymentRow->setObjectName(QStringLiteral("detailPayment"));
            body_->addWidget(paymentRow);
        }
    }
    const bool paid = order.paymentStatus == 2 || order.paymentStatus == 3;
    const QString paidText = paid ? s.paided() : order.paymentStatus == 1 ? s.partialPaid() : s.unpaid();
    const QString paidColor = order.status == 5 ? QStringLiteral("#F76262")
                              : paid            ? QStringLiteral("#1FC16B")
                                                : QStringLiteral("#FF8A00");
    body_->addWidget(labelRow(s.status().toUpper(), paidText, true, paidColor));

    const bool closed = order.status == 5 || order.status == 2 || order.status == 8;
    const QString note = order.note.value_or(QString());
    if (!note.isEmpty() || !closed) {
        body_->addWidget(labelRow(s.note().toUpper(), note, true));
        if (!closed) {
            QPointer<OrderDetailPage> self(this);
            auto* edit = button(note.isEmpty() ? s.addNote() : s.edit(), [self, note] {
                if (!self) return;
                bool ok = false;
                const QString text = QInputDialog::getText(self, S::current().orderNote(),
                                                           S::current().enterOrderNote(),
                                                           QLineEdit::Normal, note, &ok);
                if (ok && self) self->bloc_->add(OnUpdateNote{text});
            }, false);
            edit->setObjectName(QStringLiteral("editNote"));
            body_->addWidget(edit);
        }
    }
    if (!order.tags.isEmpty()) body_->addWidget(labelRow(s.classification().toUpper(), order.tags.front(), true));
    body_->addStretch();
}

void OrderDetailPage::addActions(const Order& order, const OrderDetailState& state) {
    const S s = S::current();
    const bool closed = order.status == 5 || order.status == 2 || order.status == 8;
    auto* strip = new QWidget;
    auto* prints = new QHBoxLayout(strip);
    prints->setContentsMargins(0, 0, 0, 0);
    const bool mayReprint = PermissionExt::isGranted(Permission::reprintPaymentOrder);
    if (!OrderInfoExt::isPending(order) || order.status == 5) {
        for (Action action : OrderDetailActions::prints(order, CommonFunc::isCashier(), mayReprint)) {
            const QString label = action == Action::printDebtReceipt ? s.printDebtReceipt() : s.printBill();
            auto* print = button(label, [this, order] { bloc_->add(PrintBill{order}); }, false);
            print->setObjectName(QStringLiteral("printBill"));
            prints->addWidget(print);
        }
    }
    prints->addStretch();
    actions_->addWidget(strip);
    if (order.status == 5 && args_.onReorder) {
        QPointer<OrderDetailPage> self(this);
        actions_->addWidget(button(s.reorder(), [self, order] {
            if (self && self->args_.onReorder) self->args_.onReorder(self, order);
        }));
    }
    if (closed) return;
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    QPointer<OrderDetailPage> self(this);
    for (Action action : OrderDetailActions::bar(order, state.completedStatusId)) {
        CButton* widget = nullptr;
        switch (action) {
        case Action::reject:
            widget = button(s.reject(), [self, order] { if (self) self->reject(order); });
            break;
        case Action::confirm:
            widget = button(s.confirm(), [self] {
                if (self) self->bloc_->add(OnConfirmOrder{[self] { if (self && self->args_.onUpdated) self->args_.onUpdated(); }});
            }, false);
            break;
        case Action::complete:
            widget = button(s.completeOrder(), [self] {
                if (self) self->bloc_->add(OnCompleteOrder{[self] { if (self) self->closeAndNotify(); }});
            });
            break;
        case Action::pay:
            widget = button(s.pay(), [self, order] {
                if (!self) return;
                const bool online = order.externalAppIdentifyId.value_or(0) != 0;
                self->bloc_->add(OpenCheckout{online, [self] { if (self) self->closeAndNotify(); }});
            });
            break;
        case Action::share:
            // The desktop has no share sheet: the bill is reprinted instead by the print strip.
            widget = button(s.share(), [] {}, false);
            widget->setEnabled(false);
            break;
        case Action::edit: {
            const bool enabled = OrderDetailActions::editable(order) &&
                                 OrderDetailActions::editAllowed(order, Clock::instance().now(), [](Permission p) {
                                     return PermissionExt::isGranted(p);
                                 });
            widget = button(s.edit(), [self, order] { if (self) self->editPayments(order); });
            widget->setEnabled(enabled);
            break;
        }
        default: break;
        }
        if (!widget) continue;
        widget->setObjectName(QStringLiteral("detailAction"));
        row->addWidget(widget);
    }
    actions_->addWidget(bar);
}

void OrderDetailPage::addWaitingActions(const Order& order) {
    const S s = S::current();
    Q_UNUSED(order);
    QPointer<OrderDetailPage> self(this);
    auto* check = button(s.checkPayment(), [self] {
        if (self) self->bloc_->add(OnCheckPayment{[self] { if (self) self->closeAndNotify(); }});
    });
    actions_->addWidget(check);
    auto* change = button(s.changePaymentMethod(), [self] {
        if (self) self->bloc_->add(OpenCheckout{true, [self] { if (self) self->closeAndNotify(); }});
    }, false);
    actions_->addWidget(change);
}

void OrderDetailPage::cancelWithReason() {
    const S s = S::current();
    const Order& order = bloc_->state().order;
    if (!PermissionExt::isGranted(OrderDetailActions::rejectPermission(order))) {
        ViewUtils::showToastError(s.noPermissionCancelOrder());
        return;
    }
    bool ok = false;
    const QString reason = QInputDialog::getText(this, s.cancelOrderShort(), s.cancelReason(),
                                                 QLineEdit::Normal, QString(), &ok);
    if (!ok || reason.trimmed().isEmpty()) return;
    QPointer<OrderDetailPage> self(this);
    bloc_->add(OnCancelOrder{reason.trimmed(), false, [self] {
        if (self && self->args_.onCanceled) self->args_.onCanceled();
    }});
}

void OrderDetailPage::reject(const Order& order) {
    const S s = S::current();
    if (!PermissionExt::isGranted(OrderDetailActions::rejectPermission(order))) {
        ViewUtils::showToastError(s.noPermissionCancelOrder());
        return;
    }
    QPointer<OrderDetailPage> self(this);
    auto updated = [self] { if (self && self->args_.onUpdated) self->args_.onUpdated(); };
    const std::int64_t status = order.status.value_or(-1);
    if (!OrderInfoExt::isQrTable(order) || status == 0 || status == 1) {
        bool ok = false;
        const QString reason = QInputDialog::getText(this, s.cancelOrderShort(), s.cancelReason(),
                                                     QLineEdit::Normal, QString(), &ok);
        if (!ok || reason.trimmed().isEmpty()) return;
        bloc_->add(OnCancelOrder{reason.trimmed(), false, updated});
        return;
    }
    bloc_->add(OnRejectOrderItem{updated});
}

void OrderDetailPage::editPayments(const Order& order) {
    QPointer<OrderDetailPage> self(this);
    runGuarded([](QPointer<OrderDetailPage> page, Order shown) -> QCoro::Task<void> {
        std::optional<Order> stored = co_await EditPaymentDialog::open(page, std::move(shown));
        if (stored && page) page->bloc_->add(UpdateOrderMultipayMethod{*stored});
    }(self, order), "OrderDetailPage.editPayments");
}

void OrderDetailPage::closeAndNotify() {
    const auto onUpdated = args_.onUpdated;
    if (Navigator* navigator = Navigator::maybeOf(this)) navigator->pop();
    if (onUpdated) onUpdated();
}

std::optional<RouteSpec> OrderDetailRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kDetailOrder)) return std::nullopt;
    if (!settings.arguments.canConvert<OrderDetailPageArgs>()) return std::nullopt;
    return RouteSpec{settings,
                     [](const RouteSettings& route) -> QWidget* {
                         return new OrderDetailPage(route.arguments.value<OrderDetailPageArgs>());
                     },
                     false};
}
