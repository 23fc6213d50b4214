#pragma once

#include <QObject>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/enums/permission.h"
#include "common/enums/screen_enums.h"
#include "data/entities/order/order_customer.h"

class OrderingOrderBloc;
class QMenu;
class QVBoxLayout;
namespace QCoro {
template <typename T>
class Task;
}

// What the app bar reaches outside the order machine; tests fill it by hand. Page openers left
// empty leave their action out.
struct OrderingAppBarEnvironment {
    std::function<bool(Permission)> isGranted;
    // Permission.checkAndNoti: a refusal is told to the user.
    std::function<bool(Permission)> checkAndNoti;
    std::function<void(const QString& message)> showError;
    std::function<bool()> isCashier;
    std::function<std::optional<std::int64_t>()> businessAreas;
    // Live counts; each stops when the returned object is destroyed.
    std::function<std::unique_ptr<QObject>(std::function<void(std::int64_t)>)> watchUnsentOrders;
    std::function<std::unique_ptr<QObject>(std::function<void(std::int64_t)>)> watchPrintFailures;
    // A manager's one-time code may stand in for the discount right / the check of it.
    std::function<bool()> discountByOneTimeCode;
    std::function<QCoro::Task<bool>(QWidget* context)> verifyDiscountCode;
    // The editors and pages the bar opens. A customer answer of none means "no change"; an
    // inner none removes the customer.
    std::function<QCoro::Task<std::optional<std::optional<OrderCustomer>>>(QWidget*)> pickCustomer;
    std::function<QCoro::Task<std::optional<QString>>(QWidget*, QString current)> editNote;
    std::function<void(QWidget*)> lockScreen;
    std::function<void(QWidget*)> openUnsentOrders;
    std::function<void(QWidget*)> openOnlineOrders;
    std::function<void(QWidget*)> openPrintFailures;
    std::function<void(QWidget*)> openOrderHistory;
    std::function<void(QWidget*, std::function<void()> onShiftChanged)> openShift;
    std::function<void(QWidget*, double base, std::function<void(double value, bool percent)>)>
        editDiscount;
    std::function<void(QWidget*, std::function<void(double value, bool percent)>)> editSurcharge;
    std::function<void(QWidget*, std::function<void(double percent)>)> editTax;

    static OrderingAppBarEnvironment standard();
};

// The ordering page's app bar: screen lock, unsent orders (counter computer), customer, bill
// note, split items, online orders, kitchen-print failures and the more menu. It acts only by
// sending events to the order machine or opening pages. Its live counts belong to it and stop
// when it goes; nothing it owns is shared with other pages.
class OrderingProductAppBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool atCounter = false;
        AppBarNavMode appBarNavMode = AppBarNavMode::automatic;
        bool showOmniChannelButton = false;
        // The phone order page's bar (`OrderingOrderAppBar`): the order's title, and only the
        // lock, customer, note and the adjustments, none of them for a counter order.
        bool orderPage = false;
        bool isCounterOrder = false;
        // Asked before the bar's back button leaves the page.
        std::function<QCoro::Task<bool>()> onBack;
    };

    OrderingProductAppBar(OrderingOrderBloc* orderBloc, Options options,
                          OrderingAppBarEnvironment env = OrderingAppBarEnvironment::standard(),
                          QWidget* parent = nullptr);
    ~OrderingProductAppBar() override;

    // The actions shown, by name ("lock", "unsent", "customer", "note", "split", "online",
    // "printFailures", "more"), and the badge each carries ("" without one).
    QStringList actionNames() const;
    QString badgeOf(const QString& action) const;
    // The more menu's entries by name ("discount", "surcharge", "tax", "saveOnly",
    // "orderHistory", "shift", "provisionalBill").
    QStringList moreEntries() const;

    // What the entries do (the menu and the actions call these).
    QCoro::Task<void> tapDiscount();
    void tapSurcharge();
    void tapTax();
    void tapSaveOnly();
    void tapProvisionalBill();
    QCoro::Task<void> tapCustomer();
    QCoro::Task<void> tapNote();

    // The title shown (the order page's bar only).
    QString titleText() const;

private:
    bool laundry() const;
    bool mayEditOrder() const;  // the gate: a refusal is told
    void rebuild();

    OrderingOrderBloc* order_;
    Options options_;
    OrderingAppBarEnvironment env_;
    QVBoxLayout* holder_ = nullptr;
    QWidget* bar_ = nullptr;
    std::unique_ptr<QObject> unsentWatch_;
    std::unique_ptr<QObject> printWatch_;
    std::int64_t unsent_ = 0;
    std::int64_t printFailures_ = 0;
    QStringList actions_;
    QStringList badges_;
    QString shownKey_;
};

// The phone order page's title bar: the order's title and, unless the order is a counter order
// (laundry shops excepted), the lock, customer, bill note and the discount, surcharge and tax
// entries. Every change goes through the same edit rule as on the ordering page's bar, with the
// order's status read when the change is made.
class OrderingOrderAppBar : public OrderingProductAppBar {
    Q_OBJECT
public:
    OrderingOrderAppBar(OrderingOrderBloc* orderBloc, bool isCounterOrder,
                        OrderingAppBarEnvironment env = OrderingAppBarEnvironment::standard(),
                        std::function<QCoro::Task<bool>()> onBack = {}, QWidget* parent = nullptr);
};
