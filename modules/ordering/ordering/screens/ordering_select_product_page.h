#pragma once

#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>

#include "common/controls/navigation/navigator.h"
#include "ordering/app_bar/ordering_product_app_bar.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/utils/route_push_guard.h"
#include "ordering/utils/shared_bloc_funcs.h"
#include "printing/enum/type_print.h"
#include "sales_core/cart/customer/sc_customer_bar.h"

class OrderingCustomerRow;
class OrderingOrderActions;
class OrderingPickupDateRow;
class OrderingProductArea;
class OrderingScanInput;

// The phone layout of the order screen ("/sales/ordering/select_product"): the ordering bar,
// the customer, the laundry pickup date, the tool row, the product grid, the summary and the
// action bar. Standalone it makes, starts and closes its own three machines (counter sales,
// tables, re-orders); opened by an order page with that page's machines it edits the same
// order, hands control back through `onConfirm` or `onBack`, and leaves the machines open.
// At the counter a save or payment starts the next order instead of closing the page.
class OrderingSelectProductPage : public QWidget, public RouteAware {
    Q_OBJECT
public:
    explicit OrderingSelectProductPage(
        OrderingSelectProductArgs args, SharedBlocFuncs::MachineSources sources = {},
        OrderingAppBarEnvironment appBar = OrderingAppBarEnvironment::standard(),
        CartCustomerPages customerPages = CartCustomerPages::applicationPages(),
        QWidget* parent = nullptr);
    ~OrderingSelectProductPage() override;

    OrderingOrderBloc* orderBloc() const { return machines_.order; }
    OrderingProductBloc* productBloc() const { return machines_.products; }
    OrderingStockCubit* stockCubit() const { return machines_.stock; }
    OrderingOrderActions* actions() const { return actions_; }
    OrderingCustomerRow* customerRow() const { return customerRow_; }
    OrderingPickupDateRow* pickupRow() const { return pickupRow_; }
    OrderingProductAppBar* appBar() const { return appBar_; }
    bool isSubPage() const { return !ownsMachines_; }
    bool paymentOpen() const { return payPush_.busy(); }
    // The badges as the page found them; a discard puts them back.
    const std::map<std::int64_t, double>& quantityBackup() const { return quantityBackup_; }

    // A code from the keyboard-wedge scanner (or typed into it).
    void handleScan(const QString& text);
    // Whether the page may be left: without changes after the codes this edit locked are
    // released; with changes the user keeps them (the cart page or the hand-back follows),
    // discards them (codes released, badges back as they were) or stays.
    QCoro::Task<bool> handleLeaveRequest();
    // The back request: the leave check, then `onBack` and the page closes.
    QCoro::Task<void> back();
    // After the action bar switched the take-away flag.
    void onToggleTakeAway(bool takeAway);

    void didPushNext() override;
    void didPopNext() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initBloc();
    void onInited(bool requireCustomer, bool requireScanQr, bool newOrder);
    QCoro::Task<void> followUp(bool requireCustomer, bool requireScanQr, bool newOrder);
    void onSave(std::optional<TypePrint> kind, bool isApprove = false);
    void onPay();
    void onSaved(bool fromPayment);
    void onReject(const QString& reason, bool printCancelBill, bool pendingOnly);
    void onTapCart();
    void onTapConfirm();
    void addFromCustomerDisplay(const QString& data);
    bool laundry() const;
    // Closes this page's route (never the page on top of it); false when it is not shown.
    bool close();

    OrderingSelectProductArgs args_;
    OrderingAppBarEnvironment appBarEnv_;
    CartCustomerPages customerPages_;
    OrderingMachines machines_;
    bool ownsMachines_ = true;
    OrderingProductAppBar* appBar_ = nullptr;
    OrderingCustomerRow* customerRow_ = nullptr;
    OrderingPickupDateRow* pickupRow_ = nullptr;
    OrderingProductArea* productArea_ = nullptr;
    OrderingOrderActions* actions_ = nullptr;
    OrderingScanInput* scanInput_ = nullptr;
    RoutePushGuard payPush_;
    RoutePushGuard configPush_;
    std::map<std::int64_t, double> quantityBackup_;
    bool reorderConsumed_ = false;
    bool listensToCustomerDisplay_ = false;
    bool leaving_ = false;
    bool closed_ = false;
    bool subscribed_ = false;
    bool stocksPaused_ = false;
    quint64 backHandler_ = 0;
};
