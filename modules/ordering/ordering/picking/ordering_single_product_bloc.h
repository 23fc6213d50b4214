#pragma once

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/enums/permission.h"
#include "domain/order_engine/order_item_setup.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_session.h"
#include "ordering/picking/ordering_single_product_state.h"

namespace QCoro {
template <typename T>
class Task;
}

// The events of the single-product sale. Nested, because the order screen's machine has events
// of the same short names.
struct OrderingSingleProductEvent {
    struct OnInitOrderingSingleProduct {};
    struct OnSelectProduct {
        Product product;
        std::optional<OrderItemSpec> setup;
    };
    // add: add `value` to the current total (a step); else set the total (the keypad, "Xóa").
    struct OnUpdateQuantityOrAmount {
        double value = 0;
        bool add = false;
    };
    struct OnChangeSaleType {};
    struct OnChangeTable {
        Table table;
    };
    struct OnChangeCustomer {
        std::optional<OrderCustomer> customer;
    };
    struct OnChangeShiftInfo {};
    struct OnPaymentSuccess {};
};

// What the sale reaches outside itself; tests fill it by hand.
struct OrderingSingleProductEnvironment {
    // The products offered: plain products, service packs and combos that are sold here.
    std::function<std::vector<Product>()> loadProducts;
    // The shop currency's denominations (any order); empty keeps the standard steps.
    std::function<std::vector<double>()> denominations;
    std::function<OrderSession()> session;
    std::function<OrderMoneyContext()> moneyContext;
    std::function<std::optional<OrderShift>()> currentShift;
    // The shift gate (it tells the user itself); open when empty.
    std::function<bool()> canOrder;
    // Permission.checkAndNoti; granted when empty.
    std::function<bool(Permission permission)> checkPermission;
    // Opens the checkout for a copy of the order and returns when the checkout closes;
    // `onSuccess` runs when the order was paid.
    std::function<QCoro::Task<void>(const Order& order,
                                    const std::optional<OrderCustomer>& customer,
                                    const std::function<void()>& onSuccess)>
        openCheckout;

    // The application's catalogue, settings, session and the installed checkout opener.
    static OrderingSingleProductEnvironment standard();
    // The checkout module installs how its page opens (it builds after this one).
    static void setCheckoutOpener(decltype(openCheckout) opener);
};

// The single-product sale: one order of one product whose quantity is built up by steps or a
// keypad, by quantity or by an amount of money, then paid.
//
// Every event is handled in arrival order: step taps add to the total the previous tap left,
// so quick taps never lose an increment. The quantity always goes onto the order's main line
// (a combo's or service pack's child lines follow it in proportion).
class OrderingSingleProductBloc : public Bloc<OrderingSingleProductState> {
    Q_OBJECT
public:
    using Event = OrderingSingleProductEvent;

    explicit OrderingSingleProductBloc(OrderingSingleProductEnvironment env,
                                       QObject* parent = nullptr);

    // The keypad's text; a change while a product is selected sets the total to its number.
    const QString& typedText() const { return typedText_; }
    void setTypedText(const QString& text);

    // Opens the checkout once: a second tap while it is open (or being opened) does nothing.
    QCoro::Task<void> navigateToPayment();
    bool paying() const { return paying_; }

signals:
    void typedTextChanged(const QString& text);

private:
    using Emit = Emitter<OrderingSingleProductState>;

    void onInit(const Event::OnInitOrderingSingleProduct& event, Emit& emitter);
    void onSelectProduct(const Event::OnSelectProduct& event, Emit& emitter);
    void onUpdateQuantityOrAmount(const Event::OnUpdateQuantityOrAmount& event, Emit& emitter);
    void onChangeSaleType(const Event::OnChangeSaleType& event, Emit& emitter);
    void onChangeTable(const Event::OnChangeTable& event, Emit& emitter);
    void onChangeCustomer(const Event::OnChangeCustomer& event, Emit& emitter);
    void onChangeShiftInfo(const Event::OnChangeShiftInfo& event, Emit& emitter);
    void onPaymentSuccess(const Event::OnPaymentSuccess& event, Emit& emitter);

    static ObjectState<Order> newOrderState(const OrderingSingleProductEnvironment& env);
    ObjectState<Order> changeOrder(const std::function<void(Order&)>& change) const;
    void clearTypedText();

    OrderingSingleProductEnvironment env_;
    QString typedText_;
    // Each child line's quantity per one of the main line, taken when the product is chosen,
    // so a main line that went to 0 can grow again with its children.
    std::map<QString, double> childPerMain_;
    bool paying_ = false;
};
