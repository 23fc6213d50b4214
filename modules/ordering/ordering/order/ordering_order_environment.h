#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "data/entities/catalogue/product.h"
#include "data/entities/order/order.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/table/table.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_session.h"
#include "ordering/order/order_customer.h"
#include "sales_core/order_reflex/order_reflex_service.h"

class DraftBox;
class PromotionUseCase;
namespace QCoro {
template <typename T>
class Task;
}

// Thrown by `loadCustomer` for a customer the shop no longer has ("not_found_customer").
struct OrderCustomerNotFound : std::runtime_error {
    OrderCustomerNotFound() : std::runtime_error("not_found_customer") {}
};

// What a table merge or move answered.
struct OrderTableOperationResult {
    bool success = false;
    QString message;
};

// Everything the order machine reaches outside itself. The screen wiring fills it from the
// application's services; tests fill it by hand. Functions left empty mean "not available":
// the machine then does without (no toast, no log line, every permission granted, the shift
// always open).
struct OrderingOrderEnvironment {
    std::function<OrderSession()> session;
    std::function<OrderMoneyContext()> moneyContext;
    PromotionUseCase* promotions = nullptr;
    std::function<ShopOptions()> shopOptions;
    std::function<QCoro::Task<std::optional<OrderCustomer>>(std::int64_t id)> loadCustomer;
    std::function<std::optional<Table>(std::int64_t id)> loadTable;
    std::function<std::optional<Order>(const QString& localId)> loadStoredOrder;
    std::function<std::optional<Product>(std::int64_t id)> loadProduct;
    // The shift gate: false when the shop needs an open shift and none is open (the gate has
    // shown its own toast).
    std::function<bool()> canOrder;
    // Permission.checkAndNoti: whether the user holds it; a refusal has been told to the user.
    std::function<bool(const QString& permission)> checkPermission;
    std::function<void(const QString& message)> showToastError;
    std::function<void(const QString& message)> showToastSuccess;
    std::function<void(const QString& line)> log;
    std::function<QCoro::Task<OrderTableOperationResult>(Order order, Order target, bool print)>
        mergeTable;
    std::function<QCoro::Task<OrderTableOperationResult>(Order order, Table table, bool print)>
        moveTable;
    // The order watch's store and window side.
    OrderReflexEnvironment reflex;
    bool tabletScreen = true;
    // Defaults to the application's drafts box.
    DraftBox* draftBox = nullptr;
};
