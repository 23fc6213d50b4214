#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace QCoro {
template <typename T>
class Task;
}

#include "common/enums/screen_enums.h"
#include "data/entities/order/order.h"
#include "data/entities/table/table.h"
#include "ordering/order/ordering_order_state.h"

class ProductCounter;

// What the tablet order screen ("/sales/ordering/tablet") is opened with.
struct OrderingPageTabletArgs {
    std::optional<Order> order;
    std::optional<std::int64_t> tableId;
    std::optional<QString> tableName;
    std::optional<bool> isTakeAway;
    bool draftFlg = false;
    // The counter screen: a fresh order follows every save or payment instead of closing.
    bool atCounter = false;
    std::optional<std::int64_t> personNum;
    bool fromOrderDetail = false;
    std::optional<QString> productsText;
    bool guardLeave = false;
    AppBarNavMode navMode = AppBarNavMode::automatic;
    // Receives the screen's leave check (a hosting screen asks it before switching away).
    std::function<void(std::function<bool()> canLeave)> onRegisterCanLeave;
    bool showOmniButton = false;
    bool isReorder = false;
    bool onlineFlg = false;
    std::function<void()> onCompleted;

    // The counter sale's fixed value.
    static OrderingPageTabletArgs counter() {
        OrderingPageTabletArgs args;
        args.atCounter = true;
        args.guardLeave = true;
        args.showOmniButton = true;
        return args;
    }
};

// What the phone-sized order page ("/sales/ordering/order_detail") is opened with.
struct OrderingOrderDetailArgs {
    std::optional<Order> order;
    bool draftFlg = false;
    bool isTakeAway = false;
    bool initialIsSplitItem = false;
    std::set<std::int64_t> offAutoIds;
    bool onlineFlg = false;
    std::function<void()> onCompleted;
};

// What the phone ordering page ("/sales/ordering/select_product") is opened with. Without
// `productBloc` the page makes and closes its own machines (counter sales, tables, re-orders);
// with the machines of an order page it edits that order and hands control back through
// `onConfirm` (the picks are kept) or `onBack` (left by back), leaving the machines open.
struct OrderingSelectProductArgs {
    // A counter sale: after a save or payment the page starts the next order instead of closing.
    bool atCounter = true;
    std::optional<OrderingOrderState> orderState;
    std::optional<Order> order;
    // The lent machines (`OrderingOrderBloc`, `OrderingProductBloc`, `OrderingStockCubit`), held
    // as plain objects so that every user of these arguments need not see the machines' events.
    QPointer<QObject> orderBloc;
    QPointer<QObject> productBloc;
    QPointer<QObject> stockCubit;
    std::shared_ptr<ProductCounter> productCounter;
    // 0: a table known only by its name.
    std::optional<std::int64_t> tableId;
    std::optional<QString> tableName;
    std::optional<bool> isTakeAway;
    std::optional<std::int64_t> personNum;
    bool onlineFlg = false;
    std::function<void(const OrderingOrderState&)> onConfirm;
    // After the page closed because of a save or a payment (true).
    std::function<void(bool fromPayment)> onSaved;
    std::optional<QDateTime> bookingTime;
    std::optional<std::int64_t> defaultStaffId;
    std::function<void()> onBack;
    // The products added to a new or re-opened order (the default products' JSON list).
    std::optional<QString> productsText;
    AppBarNavMode appBarNavMode = AppBarNavMode::automatic;
    std::function<void(std::function<QCoro::Task<bool>()> canLeave)> onRegisterLeaveCheck;
    bool showOmniChannelButton = true;
    bool isReorder = false;

    // The same opening from the arguments of the tablet screen (table map and quick tables open
    // this route with them on phones).
    static OrderingSelectProductArgs fromTablet(const OrderingPageTabletArgs& tablet);
};

// What the table picker ("/sales/ordering/select_table") is opened with. In merge mode it offers
// the open orders of other tables and answers with `onSelectOrder`; otherwise it offers tables
// and answers with `onSelectTable`. Both carry the user's print choice.
struct OdrSelectTableArgs {
    bool isMerge = false;
    bool selectOnly = false;
    std::optional<std::int64_t> excludedTableId;
    std::optional<QString> excludedOrderId;
    std::function<void(const Table& table, bool print)> onSelectTable;
    std::function<void(const Order& order, bool print)> onSelectOrder;
};

// What the split page ("/sales/ordering/split_order") is opened with: a copy of the open order
// and what follows a split, each called with the new order after the page has closed.
struct SplitOrderPageArgs {
    Order order;
    std::function<void(const Order& newOrder)> onMoveTable;
    std::function<void(const Order& newOrder)> onPayment;
};

// What the return page ("/sales/ordering/return_order_items") is opened with.
struct ReturnOrderItemsPageArgs {
    Order order;
    std::function<void()> onCompleted;
};

// What the checking-bill page ("/sales/ordering/print_checking_bill") is opened with.
struct PrintCheckingBillPageArgs {
    Order order;
    std::function<void()> onCompleted;
};

// What the kitchen reprint page ("/sales/ordering/print_kitchen_items") is opened with.
// `approved` is set when a one-time approval stood in for the reprint right before the page
// opened; the page still checks the right itself at every tap.
struct PrintKitchenItemsRouteArgs {
    Order order;
    bool approved = false;
    std::function<void()> onCompleted;
};

// What the table search page ("/sales/ordering/scan_qr_table") is opened with; the page answers
// through its route with the chosen table.
struct ScanQrTableArgs {};

Q_DECLARE_METATYPE(OrderingPageTabletArgs)
Q_DECLARE_METATYPE(OdrSelectTableArgs)
Q_DECLARE_METATYPE(OrderingOrderDetailArgs)
Q_DECLARE_METATYPE(OrderingSelectProductArgs)
Q_DECLARE_METATYPE(SplitOrderPageArgs)
Q_DECLARE_METATYPE(ReturnOrderItemsPageArgs)
Q_DECLARE_METATYPE(PrintCheckingBillPageArgs)
Q_DECLARE_METATYPE(PrintKitchenItemsRouteArgs)
Q_DECLARE_METATYPE(ScanQrTableArgs)
