#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "order_payment/bloc/order_payment_bloc.h"
#include "order_payment/bloc/order_payment_environment.h"
#include "ordering/utils/ordering_utils.h"
#include "ordering/utils/shared_bloc_funcs.h"
#include "quick_payment/widgets/quick_payment_app_bar.h"
#include "quick_payment/widgets/quick_payment_order_item.h"

namespace QCoro {
template <typename T>
class Task;
}
class OrderingOrderActions;
class QLabel;
class QVBoxLayout;
class QuickPaymentAppBar;
class TextController;
struct SelectProductPageArgs;
struct ShopOptions;

// What the quick-payment screen reaches outside itself. `standard()` binds the application's
// services; tests fill it by hand. A function left empty means "not available".
struct QuickPaymentEnvironment {
    // The checkout machine's environment; called once per sale.
    std::function<OrderPaymentEnvironment()> checkout;
    // Where the order screen's machines reach out; called once per sale.
    std::function<SharedBlocFuncs::MachineSources()> machines;
    // The product a scanned code names, priced by the product machine.
    std::function<QCoro::Task<ProductByCodeResult>(QString code, OrderingProductBloc* products,
                                                   ShopOptions options)>
        findProduct;
    // Scanned order codes ("zentil…", "zalo…").
    std::function<void(QWidget* page, const QString& code)> handleOrderCode;
    // Opens the multi-select product search.
    std::function<void(QWidget* page, SelectProductPageArgs args)> openSelectProduct;
    // The bill preview after payment; completes when it was closed.
    std::function<QCoro::Task<void>(QWidget* page, Order order)> showInvoiceAfterPayment;
    std::function<void(const QString& message)> showToastError;
    // Switches the customer display to its screen saver (the shell leaves this screen).
    std::function<void()> showDisplayScreenSaver;
    QuickPaymentBarEnvironment bar;
    QuickPaymentLinePages lines = QuickPaymentLinePages::standard();

    static QuickPaymentEnvironment standard();
};

// The quick-payment screen ("/quick_payment", and the home shell's quick-payment component):
// products are searched or scanned onto an order and paid on the same screen. Two machines
// share the order: the order screen's machine builds it, the checkout takes it to paid; each
// change travels once to the other side, which takes it without a new version, so nothing
// echoes back. After a payment, or when the cashier cancels, the screen starts over with new
// machines on a new order, in place, so it works the same as a route and inside the shell.
class QuickPaymentPage : public QWidget {
    Q_OBJECT
public:
    explicit QuickPaymentPage(QuickPaymentEnvironment env = QuickPaymentEnvironment::standard(),
                              QWidget* parent = nullptr);
    ~QuickPaymentPage() override;

    OrderPaymentBloc* paymentBloc() const { return paymentBloc_; }
    OrderingOrderBloc* orderBloc() const { return machines_.order; }
    OrderingProductBloc* productBloc() const { return machines_.products; }
    OrderingStockCubit* stockCubit() const { return machines_.stock; }
    QuickPaymentAppBar* appBar() const { return appBar_; }
    OrderingOrderActions* actions() const { return actions_; }
    bool isTabletLayout() const { return tablet_; }
    // Sales started on this screen (1 for the first); rises with every reset.
    int sale() const { return sale_; }
    // The order lines shown now.
    int lineCount() const { return lineCount_; }

    // A code from the scanner.
    QCoro::Task<void> onScan(QString code);
    // The product search.
    void onSearch();
    // Whether the chosen funds and the typed amount cover the amount to pay.
    bool hasAsset() const;
    // The pay action: nothing at all unless `hasAsset()`.
    void onPay();
    // The checkout saved the order (`paid` when paid).
    QCoro::Task<void> onSaved(bool paid);
    // Starts over on a new, empty order; the order being built is dropped.
    void resetPage();

    QSize sizeHint() const override { return {1280, 720}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void startSale();
    void endSale(bool dropDrafts);
    void resetAfterSave();
    void buildLayout(bool tablet);
    QWidget* buildMobile();
    QWidget* buildTablet();
    QWidget* buildLines(bool tablet);
    void rebuildLines();
    QWidget* buildCustomer(bool tablet);
    QWidget* buildActions(bool tablet);
    QWidget* buildSummary();
    QWidget* buildNote();
    QWidget* buildEmpty();
    void onOrderState();
    void onPaymentState();
    void refreshAmount();
    void scheduleRebuild();

    QuickPaymentEnvironment env_;
    OrderingMachines machines_;
    QPointer<OrderPaymentBloc> paymentBloc_;
    TextController* amount_ = nullptr;
    QuickPaymentAppBar* appBar_ = nullptr;
    OrderingOrderActions* actions_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* linesBox_ = nullptr;
    QLabel* linesTitle_ = nullptr;
    int lineCount_ = 0;
    QWidget* scanner_ = nullptr;
    bool tablet_ = false;
    std::optional<bool> builtTablet_;
    bool rebuildQueued_ = false;
    int sale_ = 0;
    int orderVersion_ = -1;
    int paymentVersion_ = -1;
    // The order machine's version when the checkout was handed the order.
    int handedVersion_ = -1;
    bool resetQueued_ = false;
    // What the layout was built for: a change of either rebuilds it.
    double builtQuantity_ = -1;
    bool builtCustomer_ = false;
    std::optional<QString> builtNote_;
};
