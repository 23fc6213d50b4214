#include "fnb/fnb_customer_pages.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include "common/controls/navigation/navigator.h"
#include "manage_customer/manage_customer_routes.h"
#include "manage_customer/select_customer/select_customer_args.h"
#include "sales_core/cart/customer/sc_customer_bar.h"

namespace {

// What the customer bar shows of a customer chosen in the picker.
CartCustomerView fnbCartCustomerView(const Customer& customer) {
    CartCustomerView view;
    view.id = customer.id;
    view.name = customer.name;
    view.phone = customer.tel;
    view.image = customer.image;
    view.group = customer.groupName;
    view.points = customer.totalPoint;
    if (customer.debt) view.debt = double(*customer.debt);
    view.scanCardId = customer.scanCardId;
    if (customer.customerUserName && !customer.customerUserName->isEmpty()) {
        view.customerUsername = customer.customerUserName;
    }
    return view;
}

QCoro::Task<std::optional<CartCustomerView>> fnbSelectCustomer(QPointer<QWidget> context) {
    Navigator* navigator = context ? Navigator::maybeOf(context) : nullptr;
    if (!navigator) co_return std::nullopt;
    const QVariant result = co_await navigator->pushNamed(
        QString::fromLatin1(ManageCustomerRoutes::kSelectCustomer),
        QVariant::fromValue(SelectCustomerArgs{}));
    if (!result.canConvert<Customer>()) co_return std::nullopt;
    const Customer chosen = result.value<Customer>();
    if (!chosen.id || *chosen.id == 0) co_return std::nullopt;
    co_return fnbCartCustomerView(chosen);
}

}  // namespace

void installCustomerPages() {
    CartCustomerPages pages = CartCustomerPages::applicationPages();
    pages.selectCustomer = [](QWidget* context) { return fnbSelectCustomer(QPointer<QWidget>(context)); };
    CartCustomerPages::setApplicationPages(std::move(pages));
}
