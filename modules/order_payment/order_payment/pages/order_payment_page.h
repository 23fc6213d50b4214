#pragma once

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

#include "order_payment/pages/order_payment_page_args.h"
#include "order_payment/pages/order_payment_page_environment.h"

namespace QCoro {
template <typename T>
class Task;
}
class CButton;
class OrderPaymentBloc;
class PaymentNumberKeyboard;
class TextController;

// The checkout page ("/sales/order_payment"): one order paid with one state machine, which it
// owns while shown and whose state it only renders. Phones get one scrolling column with a pay
// button at the bottom; tablets a summary card beside the methods and the keypad. The page
// itself decides when paying is possible (never while any handler runs, and only once per
// order: a second page opened for an order whose checkout is already open closes at once), what
// follows a save or a payment, what leaving with unsaved changes does, and what a scanned code
// means. Its decisions run as plain methods, so tests drive them without taps.
class OrderPaymentPage : public QWidget {
    Q_OBJECT
public:
    explicit OrderPaymentPage(OrderPaymentPageArgs args,
                              OrderPaymentPageEnvironment env = OrderPaymentPageEnvironment::standard(),
                              QWidget* parent = nullptr);
    ~OrderPaymentPage() override;

    const OrderPaymentPageArgs& args() const { return args_; }
    // None when the page refused to open a second checkout of the same order.
    OrderPaymentBloc* bloc() const { return bloc_; }
    bool isTabletLayout() const { return tablet_; }
    bool scanReady() const { return scanReady_; }
    const std::optional<Order>& leaveGuardSnapshot() const { return snapshot_; }

    // Whether the order differs from `snapshot` in what leaving must not lose: customer,
    // discount, surcharge, tax (amounts and percents) and note (absent and empty alike).
    static bool hasChanges(const std::optional<Order>& snapshot, const Order& current);
    bool hasChanges() const;

    // The pay button's rule and text.
    bool canPayNow() const;
    QString payLabel() const;
    CButton* payButton() const { return payButton_; }
    PaymentNumberKeyboard* keyboard() const { return keyboard_; }

    // Starts the payment; ignored before initialisation and while any handler runs.
    void onPay(bool printServiceTicket = false);
    // The leave guard the app bar runs before going back: true lets the page close.
    QCoro::Task<bool> handlePop();
    // A code from the scanner.
    QCoro::Task<void> onListener(QString code);
    void handleScanByMode(const QString& code, OrderPaymentScanMode mode);
    void handleScanPrepaidCard(const QString& code);

    // The title bar's actions, left to right, by key: "customer", "laundry", "stamp",
    // "kitchen", "bill", "note", "provisional", "cash", "more".
    static QStringList appBarActionKeys(const OrderPaymentState& state, bool tablet, bool laundry,
                                        bool canOpenCashDrawer);
    QStringList appBarActionKeys() const;
    // The "more" menu's options as they stand now.
    SCMoreAction::Options moreOptions() const;
    QWidget* appBar() const { return appBar_; }

    // Order local ids whose checkout page is open.
    static const QSet<QString>& openCheckouts();

    QSize sizeHint() const override { return {1280, 720}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onState();
    void onSaved(bool paid);
    void closePage();
    void buildLayout(bool tablet);
    QWidget* buildSummary(bool tablet);
    QWidget* buildAppBar();
    void refreshPay();
    void rebuildAppBar();
    bool laundry() const;
    bool canOpenCashDrawer() const;

    OrderPaymentPageArgs args_;
    OrderPaymentPageEnvironment env_;
    OrderPaymentBloc* bloc_ = nullptr;
    TextController* amount_ = nullptr;
    QString guardedId_;
    QWidget* body_ = nullptr;
    QWidget* scanner_ = nullptr;
    CButton* payButton_ = nullptr;
    QWidget* appBar_ = nullptr;
    class QVBoxLayout* appBarSlot_ = nullptr;
    PaymentNumberKeyboard* keyboard_ = nullptr;
    std::optional<bool> builtTablet_;
    bool tablet_ = false;
    bool scanReady_ = false;
    bool wasInited_ = false;
    int lastVersion_ = -1;
    bool leaving_ = false;
    std::optional<Order> snapshot_;
};
