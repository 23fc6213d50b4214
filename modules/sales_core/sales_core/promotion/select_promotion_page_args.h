#pragma once

#include <QMetaType>

#include <functional>
#include <optional>
#include <vector>

#include "data/entities/order/order.h"
#include "data/entities/order/order_customer.h"
#include "data/entities/promotion/promotion.h"

// What a screen hands the promotion picker ("/sales/ordering/select_promotion"). The picker
// never changes `order`: it answers through `onSubmit` with the chosen promotions and, after a
// code bound to a customer, that customer; the caller applies them and closes the picker.
struct SelectPromotionPageArgs {
    Order order;
    std::optional<OrderCustomer> customer;
    std::vector<Promotion> selectedPromotions;
    bool onlyOrderPromotions = false;
    std::function<void(std::vector<Promotion>, std::optional<OrderCustomer>)> onSubmit;
};

Q_DECLARE_METATYPE(SelectPromotionPageArgs)
