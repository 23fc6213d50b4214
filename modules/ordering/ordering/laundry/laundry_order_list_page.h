#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "data/entities/order/order.h"
#include "ordering/laundry/laundry_order_list_bloc.h"

class QHBoxLayout;
namespace QCoro {
template <typename T>
class Task;
}
class QGridLayout;
class QScrollArea;
class QToolButton;

// What one laundry card shows, worked out from the order alone.
namespace LaundryCardText {
// "#" and the code; empty without a code.
QString displayCode(const Order& order);
double paidAmount(const Order& order);
// What is left to pay, never below 0.
double remainingAmount(const Order& order);
std::optional<QDateTime> createdAt(const Order& order);
// "HH:mm dd/MM", with " (n ngày trước)" for an earlier day.
QString createdTimeText(const Order& order, const QDateTime& now);
QString pickupDateText(const Order& order);
QString paymentStatusName(const Order& order);
}  // namespace LaundryCardText

// The status line of a card: the order's status in its colour and, unless it is completed, the
// menu of the board's statuses.
class StatusSelection : public QWidget {
    Q_OBJECT
public:
    StatusSelection(const Order& order, LaundryOrderListBloc* bloc, QWidget* parent = nullptr);
    const std::optional<OrderStatus>& selected() const { return selected_; }
    bool menuEnabled() const;
    // What picking an entry of the menu does.
    void pick(const OrderStatus& status);

private:
    void render();

    Order order_;
    LaundryOrderListBloc* bloc_;
    std::optional<OrderStatus> selected_;
    QToolButton* button_ = nullptr;
};

// One laundry order: code, kind and payment tags, the amounts, the times, the customer, the
// status, and the more-actions menu.
class LaundryOrderItemCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const Order&)> onTap;
        std::function<void(const Order&)> onPayment;
        std::function<void(const Order&)> onPrintLaundryTicket;
        std::function<void(const Order&)> onPrintProvisional;
        std::function<void(const Order&)> onCancel;
    };
    LaundryOrderItemCard(const Order& order, LaundryOrderListBloc* bloc, Actions actions,
                         bool phoneSized, QWidget* parent = nullptr);
    StatusSelection* statusSelection() const { return status_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Order order_;
    Actions actions_;
    StatusSelection* status_ = nullptr;
};

// "Tất cả" and one button per status of the board; the chosen one filled.
class LaundryStatusFilterBar : public QWidget {
    Q_OBJECT
public:
    explicit LaundryStatusFilterBar(LaundryOrderListBloc* bloc, QWidget* parent = nullptr);

private:
    void render();
    LaundryOrderListBloc* bloc_;
    QHBoxLayout* row_ = nullptr;
};

// The board's orders as cards, one column on phones and two elsewhere.
class LaundryOrderGrid : public QWidget {
    Q_OBJECT
public:
    LaundryOrderGrid(LaundryOrderListBloc* bloc, LaundryOrderItemCard::Actions actions,
                     bool phoneSized, QWidget* parent = nullptr);
    QScrollArea* scrollArea() const { return scroll_; }
    int cardCount() const;

private:
    void render();
    LaundryOrderListBloc* bloc_;
    LaundryOrderItemCard::Actions actions_;
    bool phoneSized_;
    QScrollArea* scroll_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QWidget* content_ = nullptr;
};

// How the board opens an order and what the user may do; the application fills it, since the
// checkout and detail pages live in later modules.
struct LaundryPageActions {
    bool tablet = true;
    std::function<bool()> canOrder;                  // a required shift is open (shows its notice)
    std::function<bool()> mayPay;                    // payInvoice (shows its notice)
    std::function<bool()> mayViewOrders;             // viewOrders (shows its notice)
    std::function<void(QWidget*, const Order&)> openDetail;    // "/detail-order"
    // "/sales/order_payment"; completes when the checkout closes.
    std::function<QCoro::Task<void>(QWidget*, Order)> openPayment;
    std::function<void(QWidget*, const Order&)> openOrdering;  // tablet or phone order screen
    std::function<void(QWidget*)> newOrder;
    std::function<void(QWidget*, const Order&)> printLaundryTicket;
    std::function<void(QWidget*, const Order&)> printProvisional;
    // The cancel dialog; the callback gets the reason and the print choice.
    std::function<void(QWidget*, const Order&, std::function<void(QString, bool)>)> askCancel;
    std::function<QDateTime()> now;
};

// "/order_list": the counter screen of a laundry shop.
class LaundryOrderListPage : public QWidget {
    Q_OBJECT
public:
    LaundryOrderListPage(LaundryOrderListEnvironment env, LaundryPageActions actions,
                         QWidget* parent = nullptr);
    ~LaundryOrderListPage() override;
    LaundryOrderListBloc* bloc() const { return bloc_; }
    LaundryOrderGrid* grid() const { return grid_; }

    // Opens an order as a tap on its card does: its detail when it is only to be looked at,
    // checkout when it waits for payment, else the order screen.
    void openOrder(const Order& order);
    void pay(const Order& order);
    void scanned(const QString& code);

private:
    LaundryPageActions actions_;
    LaundryOrderListBloc* bloc_ = nullptr;
    LaundryOrderGrid* grid_ = nullptr;
    // One checkout at a time: a double tap on "Thanh toán" must not charge twice.
    bool paying_ = false;
};
