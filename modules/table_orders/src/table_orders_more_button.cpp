#include "table_orders/table_orders_more_button.h"

#include <QCoro/QCoroTask>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "common/services/log_utils.h"
#include "resources/s.h"
#include "table_orders/table_orders_bloc.h"

void TableOrdersViewContext::tap(TableOrdersTap tap) const {
    if (!tapEnvironment) return;
    runGuarded(TableOrdersUtils::onTapTableItem(tapEnvironment(), std::move(tap)),
               "TableOrdersViewContext.tap");
}

TableOrdersMoreButton::TableOrdersMoreButton(TableOrdersViewContextPtr context, Fields fields,
                                             QWidget* parent)
    : QWidget(parent), context_(std::move(context)), fields_(std::move(fields)) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(30, 30);
    setVisible(!entries().isEmpty());
}

QStringList TableOrdersMoreButton::entries(const TableOrdersState& state, const Fields& fields) {
    QStringList keys;
    if (!fields.orders.empty()) {
        if (fields.showAddOrder) keys << QString::fromLatin1(kAddNewOrder);
        keys << QString::fromLatin1(kPrintProvisional) << QString::fromLatin1(kPay);
        return keys;
    }
    if (state.showUnlockOrder && fields.tableId &&
        fields.actionType == TableOrdersActionType::normal) {
        const std::optional<TableLockState> lock = state.lockStateOf(*fields.tableId);
        // A window counts until the sweep removes it, even once expired.
        keys << QString::fromLatin1(!lock || lock->isLocked ? kUnlockTable : kLockTable);
    }
    return keys;
}

QStringList TableOrdersMoreButton::entries() const {
    if (!context_ || !context_->bloc) return {};
    return entries(context_->bloc->state(), fields_);
}

void TableOrdersMoreButton::choose(const QString& key) {
    if (!context_ || !entries().contains(key)) return;
    TableOrdersBloc* bloc = context_->bloc;
    if (key == QLatin1String(kUnlockTable)) {
        bloc->add(OnUnlockTableForOnlineOrder{*fields_.tableId});
        return;
    }
    if (key == QLatin1String(kLockTable)) {
        bloc->add(OnLockTableForOnlineOrder{*fields_.tableId});
        return;
    }
    if (!context_->tapEnvironment) return;
    const TableOrdersTapEnvironment env = context_->tapEnvironment();
    if (key == QLatin1String(kAddNewOrder)) {
        TableOrdersUtils::addNewOrder(env, fields_.orders, fields_.actionType, fields_.productsText);
        return;
    }
    QPointer<TableOrdersMoreButton> self(this);
    const bool pay = key == QLatin1String(kPay);
    runGuarded([](TableOrdersTapEnvironment env, std::vector<Order> orders, bool pay,
                  QPointer<TableOrdersMoreButton> self) -> QCoro::Task<void> {
        const std::optional<Order> order = co_await TableOrdersUtils::menuOrder(env, orders);
        if (!order) co_return;
        if (pay) {
            // The card may have gone with a newer state while the dialog was open.
            if (self) TableOrdersUtils::payOrder(env, *order);
        } else {
            TableOrdersUtils::printProvisionalOf(env, *order);
        }
    }(env, fields_.orders, pay, self), "TableOrdersMoreButton.choose");
}

void TableOrdersMoreButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xFF, 0xFF));
    const double cx = width() / 2.0;
    for (int i = -1; i <= 1; ++i) painter.drawEllipse(QPointF(cx, height() / 2.0 + i * 6), 2, 2);
}

void TableOrdersMoreButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const QStringList keys = entries();
    if (keys.isEmpty()) return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const S s = S::current();
    for (const QString& key : keys) {
        const QString text = key == QLatin1String(kAddNewOrder)        ? s.addNewOrder()
                             : key == QLatin1String(kPrintProvisional) ? s.printProvisional()
                             : key == QLatin1String(kPay)              ? s.pay()
                             : key == QLatin1String(kLockTable)        ? s.lockTable()
                                                                      : s.unlockTable();
        menu->addAction(text, this, [this, key] { choose(key); });
    }
    menu->popup(mapToGlobal(QPoint(0, height())));
}
