#pragma once

#include <QList>
#include <QMetaType>

#include <optional>

#include "data/entities/customer/customer.h"
#include "data/entities/shop/shop_branch.h"

// The prepaid-card filter of the picker's first load.
enum class SelectCustomerType { all, hasPrepaidCard, noPrepaidCard };

// What the screens that choose customers open "/select_customer" with. The page's result is
// the chosen Customer (single selection) or a QList<Customer> (multiple selection); closed
// any other way it gives nothing.
struct SelectCustomerArgs {
    std::optional<ShopBranch> shop;  // none: the signed-in shop
    bool isMultiSelect = false;
    SelectCustomerType selectType = SelectCustomerType::all;
    bool skipInitialLoad = false;
};

Q_DECLARE_METATYPE(SelectCustomerArgs)
Q_DECLARE_METATYPE(Customer)
Q_DECLARE_METATYPE(QList<Customer>)
