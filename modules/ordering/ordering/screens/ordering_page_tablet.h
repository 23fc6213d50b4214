#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "ordering/screens/ordering_page_args.h"
#include "ordering/utils/route_push_guard.h"
#include "ordering/utils/shared_bloc_funcs.h"
#include "printing/enum/type_print.h"

class OrderingScanInput;
class OrderingOrderActions;
class OrderingOrderItems;
class OrderingProductArea;
class OrderingTabletAppBar;
class QVBoxLayout;

// The tablet order screen: the product grid beside the order (lines, totals, action bar) under
// the title bar. It owns the three machines of the screen, starts them on the given order or a
// new one, turns scanner input into lines and decides what follows a save, a payment or a leave.
// At the counter it starts a fresh order after every save or payment instead of closing.
class OrderingPageTablet : public QWidget {
    Q_OBJECT
public:
    explicit OrderingPageTablet(OrderingPageTabletArgs args,
                                SharedBlocFuncs::MachineSources sources = {},
                                QWidget* parent = nullptr);
    ~OrderingPageTablet() override;

    OrderingOrderBloc* orderBloc() const;
    OrderingProductBloc* productBloc() const;
    OrderingStockCubit* stockCubit() const;
    OrderingOrderActions* actions() const { return actions_; }
    OrderingOrderItems* items() const { return items_; }
    OrderingProductArea* productArea() const { return productArea_; }
    OrderingTabletAppBar* appBar() const { return appBar_; }
    // Where the product tool row (search filters, stock and layout switches) goes.
    QVBoxLayout* toolRowSlot() const { return toolRowSlot_; }
    bool paymentOpen() const { return payPush_.busy(); }

    // A code from the keyboard-wedge scanner (or typed into it).
    void handleScan(const QString& text);
    // The leave check: true when the screen may be left now. `isBackAction` for the back key.
    QCoro::Task<bool> canLeave(bool isBackAction);
    // The data-sync-success event: the grid reads the catalogue again; the order restarts only
    // when it holds nothing unsaved.
    void onSyncSuccess();
    // A product the customer picked on the customer display: added like the shop's automatic
    // items, from the local catalogue only.
    void addFromCustomerDisplay(const QString& data);

private:
    void initBloc();
    void onSave(std::optional<TypePrint> kind, bool isApprove = false);
    void onPay();
    void onSaved(bool fromPayment);
    void onReject(const QString& reason, bool printCancelBill, bool pendingOnly);
    void onToggleTakeAway(bool takeAway);

    OrderingPageTabletArgs args_;
    OrderingMachines machines_;
    OrderingTabletAppBar* appBar_ = nullptr;
    OrderingProductArea* productArea_ = nullptr;
    OrderingOrderItems* items_ = nullptr;
    OrderingOrderActions* actions_ = nullptr;
    QVBoxLayout* toolRowSlot_ = nullptr;
    OrderingScanInput* scanInput_ = nullptr;
    RoutePushGuard payPush_;
    RoutePushGuard configPush_;
    bool reorderDone_ = false;
    quint64 backHandler_ = 0;
};
