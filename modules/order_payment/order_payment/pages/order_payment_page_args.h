#pragma once

#include <QMetaType>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "data/entities/order/order.h"
#include "data/entities/order/order_customer.h"

class ProductCounter;

// What the checkout ("/sales/order_payment") is opened with. Kept to the order and customer
// entities so that every screen that sells can push the route without the checkout's headers.
struct OrderPaymentPageArgs {
    // Absent only when the checkout is reopened from a saved draft.
    std::optional<Order> order;
    std::optional<OrderCustomer> customer;
    bool onlineFlg = false;
    bool reopenDraft = false;
    std::set<std::int64_t> offAutoIds;
    // False when the checkout only takes a payment and must leave the order as it is.
    bool shouldCompleteOrderAfterPayment = true;
    // The calling screen's product counter and stock limit, for the free-gift chooser.
    ProductCounter* productCounter = nullptr;
    std::function<double(std::int64_t productId)> maxSelectableQuantities;
    // Runs after the page closed because the order was saved or paid here.
    std::function<void()> onPaid;
    // Runs when the cashier leaves through the back button and the leave guard lets the page go.
    std::function<void()> onBack;
};
Q_DECLARE_METATYPE(OrderPaymentPageArgs)
