#pragma once

#include <QMetaType>

#include <functional>
#include <optional>

#include "data/entities/customer/customer.h"
#include "data/entities/shop/shop_branch.h"

// What "/add_customer_page" is opened with: the branch the customer belongs to (none: the
// signed-in shop), the customer to edit (none: a new one) and the callback that receives the
// saved customer once the form has closed.
struct AddCustomerArgs {
    std::optional<ShopBranch> selectedBranch;
    std::optional<Customer> customer;
    std::function<void(const Customer&)> onSaved;
};

Q_DECLARE_METATYPE(AddCustomerArgs)
