#pragma once

#include <QVariant>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "data/entities/order/order.h"
#include "data/entities/order/order_customer.h"

class ProductCounter;

// What an order screen hands to the checkout: the order to pay and how the checkout reports back.
// The checkout's module comes after this one in the build, so its argument class is made by a
// maker the application installs (`setArgumentsMaker`); this module only knows the route name.
struct OrderingPaymentRequest {
    Order order;
    std::optional<OrderCustomer> customer;
    bool onlineFlg = false;
    std::function<std::map<std::int64_t, std::optional<double>>(const std::vector<std::int64_t>&)>
        getMaxSelectableQuantities;
    ProductCounter* productCounter = nullptr;
    // After the checkout paid the order (or saved changes made on it).
    std::function<void()> onSaved;
    // The checkout's back action.
    std::function<void()> onBack;
    std::set<std::int64_t> offAutoIds;
    bool editable = true;
};

class OrderingPaymentHandOver {
public:
    static constexpr const char* kRoute = "/sales/order_payment";

    using Maker = std::function<QVariant(const OrderingPaymentRequest&)>;
    static void setArgumentsMaker(Maker maker);
    // The checkout's argument object for `request`; the request itself when no maker is set.
    static QVariant arguments(const OrderingPaymentRequest& request);
};

Q_DECLARE_METATYPE(OrderingPaymentRequest)
