#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "data/entities/order/order_customer.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "ordering/order/ordering_order_bloc.h"
#include "sales_core/cart/adjustment/sc_more_adjustment_option.h"
#include "sales_core/cart/customer/sc_customer_bar.h"
#include "sales_core/cart/menu/sc_more_action.h"

namespace QCoro {
template <typename T>
class Task;
}
class CAppBar;
class QHBoxLayout;

// What the quick-payment title bar reaches outside itself; tests replace it.
struct QuickPaymentBarEnvironment {
    SCMoreActionEnvironment more;
    SCMoreAdjustmentEnvironment adjustment;
    CartCustomerPages customerPages;
    // The shop's saved bill notes; none when closed without a choice.
    std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> suggestNote;
    // The home shell's menu button for this screen; `onWillChange` runs before the shell shows
    // another component. None outside the shell.
    std::function<QWidget*(QWidget* context, std::function<QCoro::Task<bool>()> onWillChange)>
        leading;
    // Whether the signed-in user holds a permission (`Permission` key).
    std::function<bool(const QString& permission)> isGranted;
    // The same, with the permission message when not.
    std::function<bool(const QString& permission)> checkAndNoti;

    static QuickPaymentBarEnvironment standard();
};

// The customer of a bar as the checkout and the order machine take it.
OrderCustomer quickPaymentCustomer(const CartCustomerView& view);
CartCustomerView quickPaymentCustomerView(const std::optional<OrderCustomer>& customer);

// The quick-payment screen's title bar: the shell's menu button, the product search (a search box
// as the title on tablets, a button on phones), the customer on phones, the bill note, the split
// toggle and the "more" menu (discount, surcharge, tax, order history, shifts). It keeps no state:
// every action is an event to the checkout or the order machine.
class QuickPaymentAppBar : public QWidget {
    Q_OBJECT
public:
    QuickPaymentAppBar(OrderPaymentBloc* payment, OrderingOrderBloc* order, bool tablet,
                       std::function<void()> onSearch, QuickPaymentBarEnvironment env,
                       std::function<void()> onLeave = {}, QWidget* parent = nullptr);

    CAppBar* bar() const { return bar_; }
    QWidget* searchBox() const { return searchBox_; }
    QWidget* searchButton() const { return searchButton_; }
    QWidget* customerButton() const { return customerButton_; }
    SCMoreAction* moreAction() const { return more_; }

    // The "more" menu's options as they stand now.
    SCMoreAction::Options moreOptions() const;
    // A note typed in the note dialog: applied only with the edit right for the order's status.
    void changeNote(const QString& note);
    // A customer chosen on the bar goes to both machines.
    void changeCustomer(const std::optional<CartCustomerView>& customer);

private:
    void rebuild();
    void rebuildCustomer();

    QPointer<OrderPaymentBloc> payment_;
    QPointer<OrderingOrderBloc> order_;
    bool tablet_ = false;
    std::function<void()> onSearch_;
    QuickPaymentBarEnvironment env_;
    CAppBar* bar_ = nullptr;
    QWidget* searchBox_ = nullptr;
    QWidget* searchButton_ = nullptr;
    QWidget* customerButton_ = nullptr;
    QHBoxLayout* customerSlot_ = nullptr;
    SCMoreAction* more_ = nullptr;
    std::optional<OrderCustomer> shownCustomer_;
    std::function<void()> onLeave_;
    bool builtTaxRule_ = false;
};
