#pragma once

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "order_payment/bloc/order_payment_environment.h"
#include "order_payment/bloc/order_payment_state.h"

// The events of the checkout machine that take an order to paid.
struct OnInitOrderPayment {
    OrderPaymentPageArgs args;
};
struct OnSetStatePayment {
    OrderPaymentState state;
};
struct OnUpdateOrderPayment {
    Order order;
    bool isSync = false;
};
struct OnToggleOrderReflexingPayment {
    bool on = false;
};
struct OnSelectNewAsset {
    Asset asset;
    std::optional<QString> scanCardId;
    std::optional<CustomerLoyalty> customerLoyalty;
};
struct OnRemoveCurrentAsset {};
struct OnRemoveAssetByType {
    std::int64_t type = 0;
};
struct OnPrepareExternalPayment {
    Asset asset;
    Order order;
};
struct OnPayOrder {
    std::optional<Json> qrData;
    bool printServiceTicket = false;
};
// Puts back the order from before a distribution step and the amount of the current method.
struct OnUpdateOrderInfoAfterDistributon {
    Order order;
    bool replace = false;
    double currentPay = 0;
};
// Flips whether the tickets of the cards the order sells print on payment.
struct OnChangeAutoIssueCardSelling {};
