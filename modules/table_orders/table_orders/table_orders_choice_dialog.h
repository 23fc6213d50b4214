#pragma once

#include <optional>
#include <vector>

#include "data/entities/order/order.h"

class QWidget;

namespace QCoro {
template <typename T>
class Task;
}

// The dialogs that pick one of a table's orders: the tap's order choice (titled with the table)
// and the more menu's "Chọn đơn". Closing them without a choice gives none.
class TableOrdersChoiceDialog {
public:
    static QCoro::Task<std::optional<Order>> choose(QWidget* context, std::vector<Order> orders);
    static QCoro::Task<std::optional<Order>> chooseForMenu(QWidget* context,
                                                           std::vector<Order> orders);
};
