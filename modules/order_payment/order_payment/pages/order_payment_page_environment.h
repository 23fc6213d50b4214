#pragma once

class QVBoxLayout;
class OrderPaymentBloc;

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "order_payment/bloc/order_payment_environment.h"
#include "order_payment/bloc/order_payment_state.h"
#include "sales_core/cart/adjustment/sc_more_adjustment_option.h"
#include "sales_core/cart/customer/sc_customer_bar.h"
#include "sales_core/cart/menu/sc_more_action.h"

class QWidget;

// What the checkout page reaches outside itself, beside its state machine's environment.
// `standard()` binds the application's services, dialogs and print queue; tests fill it by
// hand. A function left empty means "not available": no toast, the shift open, no dialog.
struct OrderPaymentPageEnvironment {
    // The environment of the page's state machine; called once per page.
    std::function<OrderPaymentEnvironment()> checkout;
    // Shows the order on the customer display in its payment mode.
    std::function<void(const Order& order)> showOnCustomerDisplay;
    // Ends the temporary unlock of a table for online ordering.
    std::function<void(std::int64_t tableId)> lockTable;
    // The staff lock that follows a save or a payment.
    std::function<void()> afterSaveOrPay;
    // The bill preview of the stored order after a payment; completes when it is closed.
    std::function<QCoro::Task<void>(QString localId)> showInvoiceAfterPayment;
    // The stored payment fund of a type (6: the prepaid-card wallet).
    std::function<std::optional<Asset>(std::int64_t type)> findAssetByType;
    std::function<void(const QString& message)> showToastError;
    std::function<void(const QString& message)> showToastSuccess;
    // The leave dialog: true to keep (save) the changes, false to drop them, none when dismissed.
    std::function<QCoro::Task<std::optional<bool>>(QWidget* page)> askKeepChanges;
    // The scan mode dialog; none when dismissed.
    std::function<QCoro::Task<std::optional<OrderPaymentScanMode>>(
        QWidget* page, QList<OrderPaymentScanMode> modes)>
        pickScanMode;
    // Whether a shift is open (it shows its own toast when not).
    std::function<bool()> canOrder;
    // Saves the order's changes without payment; true once saved.
    std::function<QCoro::Task<bool>(Order order)> saveOrderChanges;
    // Opens the cash drawer through the bill printer and records the opening; the bar offers it
    // only when `canOpenCashDrawer` answers true.
    std::function<bool()> canOpenCashDrawer;
    std::function<void()> openCashDrawer;
    // The title bar's reach: grants by `Permission` key, the one-time-code gate of the bill
    // discount, the laundry business, the saved bill notes, the customer pages, the "more"
    // menu and the adjustment editors.
    std::function<bool(const QString& permission)> isGranted;
    std::function<bool()> discountCodeEnabled;
    std::function<QCoro::Task<bool>(QWidget* context)> verifyDiscountCode;
    std::function<bool()> isLaundry;
    std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> suggestNote;
    CartCustomerPages customerPages;
    SCMoreActionEnvironment more;
    SCMoreAdjustmentEnvironment adjustment;
    // Adds the adjustment panels (promotions, discount and surcharge) to the summary column;
    // `completes` is false for a payment that leaves the order as it is.
    std::function<void(QVBoxLayout* column, OrderPaymentBloc* bloc, bool tablet, bool completes)>
        addAdjustmentPanels;

    static OrderPaymentPageEnvironment standard();
    // The provider page the checkouts built by `standard()` open for QR codes, e-wallets and
    // banks; its module comes after this one, so the application installs it at start-up. The
    // page must outlive every checkout; none (the default) leaves those methods without a page.
    static void setProviderPage(PaymentProviderPage* page);
    // The card terminal those checkouts take card funds on, installed the same way; none leaves
    // such funds without a terminal.
    static void setCardTerminal(CardTerminal* terminal);
};
