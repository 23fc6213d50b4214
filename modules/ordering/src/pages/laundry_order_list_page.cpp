#include "ordering/laundry/laundry_order_list_page.h"

#include <QCoro/QCoroTask>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/clock.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_floating_action_button.h"
#include "common/controls/fields/barcode_listener.h"
#include "common/services/log_utils.h"
#include "common/utils/color_utils.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/payment_method_dto.h"
#include "ordering/widgets/laundry/laundry_card_sections.h"
#include "resources/s.h"

namespace {

QLabel* laundryText(const QString& text, const char* name, const QString& css = {}) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    if (!css.isEmpty()) label->setStyleSheet(css);
    return label;
}

std::optional<QDateTime> laundryParse(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    QDateTime time = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!time.isValid()) time = QDateTime::fromString(*text, Qt::ISODate);
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

QString laundryColorCss(const QString& hex, const char* fallback) {
    const std::optional<Color> color = ColorUtils::getColorFromHex(hex);
    return color ? QStringLiteral("#%1").arg(color->argb & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
                 : QString::fromLatin1(fallback);
}

}  // namespace

namespace LaundryCardText {

QString displayCode(const Order& order) {
    return order.code && !order.code->isEmpty() ? QStringLiteral("#") + *order.code : QString();
}

double paidAmount(const Order& order) {
    double paid = 0;
    for (const PaymentMethodDto& line : OrderPaymentMethodExt::getPaymentMethods(order)) paid += line.pay;
    return paid;
}

double remainingAmount(const Order& order) {
    return std::max(0.0, order.grandTotal - paidAmount(order));
}

std::optional<QDateTime> createdAt(const Order& order) {
    if (auto time = laundryParse(order.regdate)) return time;
    if (OrderInfoExt::isDebt(order)) return laundryParse(order.regdateLocal);
    const QList<PaymentMethodDto> payments = OrderPaymentMethodExt::getPaymentMethods(order);
    if (!payments.isEmpty()) return laundryParse(payments.last().paydate);
    return laundryParse(order.lastUpdateLocal);
}

QString createdTimeText(const Order& order, const QDateTime& now) {
    const std::optional<QDateTime> created = createdAt(order);
    if (!created) return QString();
    QString text = created->toString(QStringLiteral("HH:mm dd/MM"));
    const qint64 days = created->date().daysTo(now.date());
    if (days >= 1) text += QStringLiteral(" (") + S::current().daysAgo(days) + QLatin1Char(')');
    return text;
}

QString pickupDateText(const Order& order) {
    const std::optional<QDateTime> pickup = OrderBillInfoExt::pickupDate(order);
    return pickup ? pickup->toString(QStringLiteral("HH:mm, dd/MM/yyyy")) : QString();
}

QString paymentStatusName(const Order& order) {
    const S s = S::current();
    switch (order.paymentStatus) {
        case 0: return s.unpaid();
        case 1: return s.partialPaid();
        case 2:
        case 3: return s.paid100();
        default: break;
    }
    if (order.sourceType == 2) {
        if (order.sourceId.value_or(-1) != 0) return s.returnOrder();
        if (!OrderInfoExt::canReturnOrder(order)) return s.itemReturned();
    }
    return QString();
}

}  // namespace LaundryCardText

// ---------------------------------------------------------------------------------------------

StatusSelection::StatusSelection(const Order& order, LaundryOrderListBloc* bloc, QWidget* parent)
    : QWidget(parent), order_(order), bloc_(bloc) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    button_ = new QToolButton;
    button_->setObjectName(QStringLiteral("statusButton"));
    button_->setPopupMode(QToolButton::InstantPopup);
    button_->setAutoRaise(true);
    row->addWidget(button_);
    row->addStretch(1);
    render();
}

bool StatusSelection::menuEnabled() const {
    const auto& completed = bloc_->state().completeStatus;
    return !(selected_ && completed && selected_->statusId == completed->statusId);
}

void StatusSelection::pick(const OrderStatus& status) {
    if (!menuEnabled()) return;
    if (selected_ && selected_->statusId == status.statusId) return;
    selected_ = status;
    bloc_->add(LaundryOrderListEvents::OnUpdateStatus{order_, status});
    render();
}

void StatusSelection::render() {
    selected_.reset();
    for (const OrderStatus& status : bloc_->state().allStatuses) {
        if (status.statusId && status.statusId == order_.status) {
            selected_ = status;
            break;
        }
    }
    const bool enabled = menuEnabled();
    const QString name = selected_ ? selected_->name : S::current().notSetup();
    button_->setText(name + (enabled ? QStringLiteral(" ▾") : QString()));
    button_->setStyleSheet(QStringLiteral("color:%1;font-weight:600;")
                               .arg(selected_ ? laundryColorCss(selected_->color, "#1E88E5")
                                              : QStringLiteral("#1E88E5")));
    button_->setEnabled(enabled);
    auto* menu = new QMenu(button_);
    for (const OrderStatus& status : bloc_->state().allStatuses) {
        QAction* action = menu->addAction(status.name);
        action->setCheckable(true);
        action->setChecked(selected_ && selected_->statusId == status.statusId);
        QPointer<StatusSelection> self(this);
        connect(action, &QAction::triggered, this, [self, status] {
            if (self) self->pick(status);
        });
    }
    if (QMenu* old = button_->menu()) old->deleteLater();
    button_->setMenu(menu);
}

// ---------------------------------------------------------------------------------------------

LaundryOrderItemCard::LaundryOrderItemCard(const Order& order, LaundryOrderListBloc* bloc,
                                           Actions actions, bool phoneSized, QWidget* parent)
    : QWidget(parent), order_(order), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("laundryCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#laundryCard{background:white;border:1px solid #E0E0E0;border-radius:8px;}"));
    const S s = S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    const QString code = LaundryCardText::displayCode(order);
    if (!code.isEmpty()) header->addWidget(laundryText(code, "displayCode", QStringLiteral("font-weight:700;")));
    header->addWidget(LaundryCardSections::orderTypeTag(order));
    header->addWidget(LaundryCardSections::paymentStatusTag(LaundryCardText::paymentStatusName(order)));
    header->addStretch(1);
    auto* more = new QToolButton;
    more->setObjectName(QStringLiteral("moreActions"));
    more->setText(QStringLiteral("⋮"));
    more->setAutoRaise(true);
    more->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(more);
    const Order copy = order;
    const auto entry = [&](const char* id, const QString& text, std::function<void(const Order&)> act) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(id));
        connect(action, &QAction::triggered, this, [act, copy] {
            if (act) act(copy);
        });
    };
    entry("pay-order", s.pay(), actions_.onPayment);
    entry("print-laundry-ticket", s.printLaundryTicket(), actions_.onPrintLaundryTicket);
    entry("print-provisional", s.printProvisional(), actions_.onPrintProvisional);
    entry("cancel-order", s.cancelOrder(), actions_.onCancel);
    more->setMenu(menu);
    header->addWidget(more);
    column->addLayout(header);

    const QString created = LaundryCardText::createdTimeText(order, Clock::instance().now());
    const QString pickup = LaundryCardText::pickupDateText(order);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(LaundryCardSections::amountOverview(order, LaundryCardText::remainingAmount(order)), 1);
    if (!created.isEmpty())
        amounts->addWidget(LaundryCardSections::timeOverview(created, pickup, phoneSized));
    column->addLayout(amounts);
    if (phoneSized && !pickup.isEmpty())
        column->addWidget(LaundryCardSections::pickupDateRow(pickup, Qt::AlignLeft));
    column->addWidget(LaundryCardSections::customerInfoSection(
        OrderCustomerInfoExt::displayCustomerName(order), order.customerPhoneNumber, phoneSized));

    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(laundryText(s.situation() + QStringLiteral(": "), "situationCaption"));
    status_ = new StatusSelection(order, bloc);
    statusRow->addWidget(status_, 1);
    column->addLayout(statusRow);
}

void LaundryOrderItemCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (actions_.onTap && rect().contains(event->position().toPoint())) actions_.onTap(order_);
}

// ---------------------------------------------------------------------------------------------

LaundryStatusFilterBar::LaundryStatusFilterBar(LaundryOrderListBloc* bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(52);
    auto* content = new QWidget;
    row_ = new QHBoxLayout(content);
    row_->setContentsMargins(12, 8, 12, 8);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    QPointer<LaundryStatusFilterBar> self(this);
    connect(bloc_, &BlocBase::stateChanged, this, [self] {
        if (self) self->render();
    });
    render();
}

void LaundryStatusFilterBar::render() {
    while (QLayoutItem* item = row_->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const LaundryOrderListState& state = bloc_->state();
    QPointer<LaundryOrderListBloc> machine(bloc_);
    const auto button = [&](const QString& text, bool selected, std::optional<OrderStatus> status) {
        auto* b = new QPushButton(text);
        b->setObjectName(QStringLiteral("filter_") + text);
        b->setCheckable(true);
        b->setChecked(selected);
        b->setStyleSheet(selected ? QStringLiteral("background:#1E88E5;color:white;border-radius:16px;padding:6px 14px;")
                                  : QStringLiteral("background:white;color:#757575;border:1px solid #E0E0E0;border-radius:16px;padding:6px 14px;"));
        connect(b, &QPushButton::clicked, b, [machine, status] {
            if (machine) machine->add(LaundryOrderListEvents::OnFilterByStatus{status});
        });
        row_->addWidget(b);
    };
    button(S::current().all(), !state.filterStatus, std::nullopt);
    for (const OrderStatus& status : state.allStatuses)
        button(status.name, state.filterStatus && state.filterStatus->statusId == status.statusId, status);
    row_->addStretch(1);
}

// ---------------------------------------------------------------------------------------------

LaundryOrderGrid::LaundryOrderGrid(LaundryOrderListBloc* bloc, LaundryOrderItemCard::Actions actions,
                                   bool phoneSized, QWidget* parent)
    : QWidget(parent), bloc_(bloc), actions_(std::move(actions)), phoneSized_(phoneSized) {
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("laundryGrid"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    QPointer<LaundryOrderGrid> self(this);
    connect(bloc_, &BlocBase::stateChanged, this, [self] {
        if (self) self->render();
    });
    bloc_->scrollToTop = [self] {
        if (self) self->scroll_->verticalScrollBar()->setValue(0);
    };
    render();
}

int LaundryOrderGrid::cardCount() const {
    return content_ ? int(content_->findChildren<LaundryOrderItemCard*>().size()) : 0;
}

void LaundryOrderGrid::render() {
    const int position = scroll_->verticalScrollBar()->value();
    content_ = new QWidget;
    grid_ = new QGridLayout(content_);
    grid_->setContentsMargins(12, 12, 12, 12);
    grid_->setSpacing(12);
    const int columns = phoneSized_ ? 1 : 2;
    const std::vector<Order>& orders = bloc_->state().orders;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        auto* card = new LaundryOrderItemCard(orders[i], bloc_, actions_, phoneSized_);
        grid_->addWidget(card, int(i) / columns, int(i) % columns);
    }
    grid_->setRowStretch(int(orders.size() + 1) / columns + 1, 1);
    scroll_->setWidget(content_);  // deletes the previous content
    scroll_->verticalScrollBar()->setValue(position);
}

// ---------------------------------------------------------------------------------------------

LaundryOrderListPage::LaundryOrderListPage(LaundryOrderListEnvironment env, LaundryPageActions actions,
                                           QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("LaundryOrderListPage"));
    bloc_ = new LaundryOrderListBloc(std::move(env));
    QPointer<LaundryOrderListPage> self(this);
    LaundryOrderItemCard::Actions cardActions;
    cardActions.onTap = [self](const Order& o) { if (self) self->openOrder(o); };
    cardActions.onPayment = [self](const Order& o) { if (self) self->pay(o); };
    cardActions.onPrintLaundryTicket = [self](const Order& o) {
        if (self && self->actions_.printLaundryTicket) self->actions_.printLaundryTicket(self, o);
    };
    cardActions.onPrintProvisional = [self](const Order& o) {
        if (self && self->actions_.printProvisional) self->actions_.printProvisional(self, o);
    };
    cardActions.onCancel = [self](const Order& o) {
        if (!self || !self->actions_.askCancel) return;
        QPointer<LaundryOrderListBloc> machine(self->bloc_);
        self->actions_.askCancel(self, o, [machine, o](QString reason, bool print) {
            if (machine) machine->add(LaundryOrderListEvents::OnCancelOrder{o, std::move(reason), print});
        });
    };
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new LaundryStatusFilterBar(bloc_));
    grid_ = new LaundryOrderGrid(bloc_, cardActions, !actions_.tablet);
    column->addWidget(grid_, 1);
    CFloatingActionButtonFields fab;
    fab.onPressed = [self] {
        if (self && self->actions_.newOrder) self->actions_.newOrder(self);
    };
    auto* scaffold = new CScaffold({.body = body,
                                    .appBar = new CAppBar({.title = S::current().bill()}),
                                    .floatingActionButton = new CFloatingActionButton(std::move(fab)),
                                    .backgroundColor = QColor(QStringLiteral("#F5F5F5"))});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CBarcodeListener(scaffold, [self](const QString& code) {
        if (self) self->scanned(code);
    }));
    bloc_->add(LaundryOrderListEvents::OnInit{});
}

LaundryOrderListPage::~LaundryOrderListPage() {
    bloc_->scrollToTop = {};
    bloc_->closeAndDeleteLater();
}

void LaundryOrderListPage::scanned(const QString& code) {
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) return;
    QPointer<LaundryOrderListPage> self(this);
    bloc_->add(LaundryOrderListEvents::OnScanOrderCode{trimmed, [self](const Order& order) {
                                                           if (self) self->openOrder(order);
                                                       }});
}

void LaundryOrderListPage::openOrder(const Order& order) {
    if (OrderInfoExt::isShowDetail(order)) {
        if (actions_.openDetail) actions_.openDetail(this, order);
        return;
    }
    const auto& completed = bloc_->state().completeStatus;
    const bool awaitingPayment = order.status == LaundryOrderListBloc::kPendingPaymentId ||
                                 (completed && completed->statusId && order.status == completed->statusId);
    if (awaitingPayment) {
        if (actions_.mayPay && actions_.mayPay()) pay(order);
        return;
    }
    if (actions_.mayViewOrders && !actions_.mayViewOrders()) return;
    if (actions_.openOrdering) actions_.openOrdering(this, order);
}

void LaundryOrderListPage::pay(const Order& order) {
    if (paying_) return;
    if (actions_.canOrder && !actions_.canOrder()) return;
    if (actions_.mayPay && !actions_.mayPay()) return;
    if (!actions_.openPayment) return;
    paying_ = true;
    QPointer<LaundryOrderListPage> self(this);
    runGuarded(
        [](QPointer<LaundryOrderListPage> page, Order o) -> QCoro::Task<void> {
            try {
                co_await page->actions_.openPayment(page, std::move(o));
            } catch (...) {
                if (page) page->paying_ = false;
                throw;
            }
            if (page) page->paying_ = false;
        }(self, order),
        "LaundryOrderListPage.pay");
}
