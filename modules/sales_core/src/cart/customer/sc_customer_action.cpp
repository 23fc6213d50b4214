#include "sales_core/cart/customer/sc_customer_action.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "common/services/log_utils.h"

SCCustomerAction::SCCustomerAction(std::optional<CartCustomerView> customer,
                                   std::function<void(CartCustomerView)> onChanged,
                                   CartCustomerPages pages, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)), pages_(std::move(pages)) {
    const bool has = customer && customer->isCustomer();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* icon = new QLabel(has ? QStringLiteral("👤") : QStringLiteral("👤+"), this);
    icon->setObjectName(has ? QStringLiteral("person") : QStringLiteral("addPerson"));
    icon->setFixedSize(has ? QSize(20, 24) : QSize(24, 24));
    layout->addWidget(icon);
    setCursor(Qt::PointingHandCursor);
}

void SCCustomerAction::pick() {
    if (!pages_.selectCustomer) return;
    auto run = [](QPointer<SCCustomerAction> self, CartCustomerPages pages,
                  std::function<void(CartCustomerView)> onChanged) -> QCoro::Task<void> {
        const std::optional<CartCustomerView> chosen = co_await pages.selectCustomer(self);
        if (self && chosen && onChanged) onChanged(*chosen);
    };
    runGuarded(run(QPointer<SCCustomerAction>(this), pages_, onChanged_), "SCCustomerAction");
}

void SCCustomerAction::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) pick();
}
