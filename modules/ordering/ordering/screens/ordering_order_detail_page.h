#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

#include "ordering/app_bar/ordering_product_app_bar.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/utils/route_push_guard.h"
#include "ordering/utils/shared_bloc_funcs.h"
#include "printing/enum/type_print.h"
#include "sales_core/cart/customer/sc_customer_bar.h"

class CustomerNumber;
class OrderingCustomerRow;
class OrderingOrderActions;
class OrderingOrderItems;
class OrderingPickupDateRow;
class QLabel;
class QPushButton;
class SelectPromotionButton;

// One order as a cart on screens narrower than a tablet ("/sales/ordering/order_detail"): the
// title bar, the lines, the total and the action bar. It owns the screen's three machines,
// starts them on the given order or the crash draft, and decides what follows a save, a payment
// or a leave: after a save or a payment it closes and tells its caller.
class OrderingOrderDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit OrderingOrderDetailPage(
        OrderingOrderDetailArgs args, SharedBlocFuncs::MachineSources sources = {},
        OrderingAppBarEnvironment appBar = OrderingAppBarEnvironment::standard(),
        CartCustomerPages customerPages = CartCustomerPages::applicationPages(),
        QWidget* parent = nullptr);
    ~OrderingOrderDetailPage() override;

    OrderingOrderBloc* orderBloc() const;
    OrderingProductBloc* productBloc() const;
    OrderingStockCubit* stockCubit() const;
    OrderingOrderAppBar* appBar() const { return appBar_; }
    OrderingOrderItems* items() const { return items_; }
    OrderingOrderActions* actions() const { return actions_; }
    QLabel* totalLabel() const { return total_; }
    CustomerNumber* guestsRow() const { return guests_; }
    OrderingCustomerRow* customerRow() const { return customerRow_; }
    OrderingPickupDateRow* pickupRow() const { return pickupRow_; }
    SelectPromotionButton* promotionButton() const { return promotionButton_; }
    QPushButton* addDishButton() const { return addDish_; }
    bool pickingOpen() const { return pickingPush_.busy(); }
    // The add-dish flow: the product picking page on this page's machines (once at a time,
    // not while the user may not add to the order).
    void openSelectProduct();
    bool paymentOpen() const { return payPush_.busy(); }
    // An order without a table name: a counter or take-away order.
    bool isCounterOrder() const { return counterOrder_; }

    // The leave check: without unsaved changes the page may go. With them the user keeps them
    // ("Giữ lại" saves, and the page closes once the save succeeds), discards them (the crash
    // draft goes too), or stays; only a discard answers true. Going releases the promotion
    // codes this edit locked that the saved order does not hold.
    QCoro::Task<bool> mayLeave();
    // The back request: the leave check, then the page closes.
    QCoro::Task<void> leave();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initBloc();
    void onSave(std::optional<TypePrint> kind, bool isApprove = false);
    void onPay();
    void onSaved(bool fromPayment);
    void onReject(const QString& reason, bool printCancelBill, bool pendingOnly);
    void redraw();
    void redrawActionRow();
    bool mayAddDishes() const;
    void close();

    OrderingOrderDetailArgs args_;
    bool counterOrder_ = false;
    OrderingMachines machines_;
    OrderingOrderAppBar* appBar_ = nullptr;
    OrderingOrderItems* items_ = nullptr;
    OrderingOrderActions* actions_ = nullptr;
    QLabel* total_ = nullptr;
    CustomerNumber* guests_ = nullptr;
    OrderingCustomerRow* customerRow_ = nullptr;
    OrderingPickupDateRow* pickupRow_ = nullptr;
    SelectPromotionButton* promotionButton_ = nullptr;
    QPushButton* addDish_ = nullptr;
    OrderingAppBarEnvironment rowsEnv_;
    std::optional<bool> rowDrawnForInited_;
    RoutePushGuard payPush_;
    // One page over this one at a time: the promotion and gift pickers and the picking page.
    RoutePushGuard pickingPush_;
    bool leaving_ = false;
    bool closed_ = false;
    quint64 backHandler_ = 0;
};
