#pragma once

#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/enums/order_enums.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/order/order.h"
#include "data/entities/promotion/promotion.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/table/table.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_session.h"
#include "data/entities/order/order_customer.h"
#include "ordering/order/ordering_order_roads.h"
#include "sales_core/order_reflex/order_reflex_service.h"
#include "services/save_order_helper.h"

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
    // Permission.isGranted: whether the user holds it, telling nobody; checkPermission when empty.
    std::function<bool(const QString& permission)> isGranted;
    std::function<void(const QString& message)> showToastError;
    std::function<void(const QString& message)> showToastSuccess;
    std::function<void(const QString& line)> log;
    std::function<QCoro::Task<OrderTableOperationResult>(Order order, Order target, bool print)>
        mergeTable;
    std::function<QCoro::Task<OrderTableOperationResult>(Order order, Table table, bool print)>
        moveTable;
    // --- saving, cancelling and printing
    // This device is the counter computer (signed in as the shop's cashier).
    std::function<bool()> isCashier;
    // The shop's "new" order status id, none when the shop has none.
    std::function<std::optional<std::int64_t>()> newOrderStatusId;
    std::function<OrderingPrintSwitches()> printSwitches;
    // Assigns a warehouse to each line; false after telling the user why it cannot.
    std::function<bool(Order& order)> assignWarehouses;
    std::function<QCoro::Task<bool>(QString localId)> confirmExternalOrder;
    // The one save of an order: through the processing queue, or straight to the server.
    std::function<QCoro::Task<SaveOrderResult>(Order order, OrderProcessingPriority priority,
                                               OrderSource source, int syncDelaySeconds,
                                               bool onlineFlg)>
        saveOrder;
    // Stores an order as it is, without the queue (an ended order the counter computer sent).
    std::function<void(const Order& order)> storeOrder;
    std::function<void(const QString& localId)> scheduleSync;
    // Releases the promotion codes that waited for this save of `stored`.
    std::function<QCoro::Task<void>(Order stored, std::optional<OrderCustomer> customer)>
        releaseWaitingPromotionCodes;
    // Releases the promotion codes a cancelled order holds.
    std::function<QCoro::Task<void>(Order cancelled, std::vector<Promotion> applied,
                                    std::optional<OrderCustomer> customer)>
        unlockOrderPromotionCodes;
    // Releases the codes an abandoned edit would leave locked on the server (never throws): the
    // applied promotions and the order as held, the customer, the keys already released, and
    // the baseline's promotions and order. Answers the keys released.
    std::function<QCoro::Task<QSet<QString>>(std::vector<Promotion> applied, Order order,
                                             std::optional<OrderCustomer> customer,
                                             QSet<QString> released,
                                             std::vector<Promotion> baselinePromotions,
                                             std::optional<Order> baseline)>
        unlockCodesOnDiscard;
    // Sends again the code releases that failed earlier (kept across restarts).
    std::function<QCoro::Task<void>()> retryPendingUnlocks;
    // The print queue. Bound to the shop's printing after the screens are wired.
    std::function<QCoro::Task<OrderingPrintOutcome>(Order order, TypePrint kind)> print;
    std::function<QCoro::Task<OrderingTemplateChoice>(TypePrint kind)> chooseTemplate;
    // The device's print flags for a request to the counter computer.
    std::function<Json()> printOptionDevice;
    std::function<QCoro::Task<OrderingCashierAnswer>(OrderingCashierRequest request)>
        sendToCashier;
    // The device link's own dialog about a missing connection to the cashier.
    std::function<QCoro::Task<void>()> showNoConnectionToCashier;
    std::function<QCoro::Task<void>(QString title, QString message)> showErrorDialog;
    // An error dialog with "Thử lại": true when the user asks to try again.
    std::function<QCoro::Task<bool>(QString title, QString message)> askRetry;
    // The end-state dialog of an order cancelled, merged or paid elsewhere; the screen leaves.
    std::function<QCoro::Task<void>(Order order)> showTerminalStateDialog;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    // Cancel: the stored copy's check, the upload queue, the server's cancel.
    std::function<OrderingMergeCheck(const Order& order)> mergeWithLocal;
    std::function<bool(const QString& localId)> waitsForUpload;
    std::function<QCoro::Task<std::optional<Order>>(QString localId, QString reason,
                                                    std::int64_t shopId)>
        cancelOrderRemote;
    // The order watch's store and window side.
    OrderReflexEnvironment reflex;
    bool tabletScreen = true;
    // Defaults to the application's drafts box.
    DraftBox* draftBox = nullptr;
};
