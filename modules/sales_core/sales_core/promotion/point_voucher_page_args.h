#pragma once

#include <QMetaType>

#include <functional>
#include <optional>

#include "common/models/customer_loyalty.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_customer.h"
#include "data/entities/order/payment_method_dto.h"

// The arguments of the points and vouchers page of the sales screens ("/sales/point_voucher").
// `amount` is what points may cover; the page answers through the callbacks and never changes
// the order or the customer record itself.
struct PointVoucherPageArgs {
    Order order;
    double amount = 0;
    std::optional<OrderCustomer> customer;
    std::optional<CustomerLoyalty> customerLoyalty;
    std::function<void(std::optional<OrderCustomer>)> onCustomerChange;
    std::function<void(VoucherDetail)> onVoucherChosen;
    std::function<void(double amount, double points)> onPointsApplied;
};

Q_DECLARE_METATYPE(PointVoucherPageArgs)
