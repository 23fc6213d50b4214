#pragma once

#include <QMetaType>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "common/enums/screen_enums.h"
#include "data/entities/order/order.h"
#include "data/entities/table/table.h"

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

Q_DECLARE_METATYPE(OrderingPageTabletArgs)
Q_DECLARE_METATYPE(OdrSelectTableArgs)
Q_DECLARE_METATYPE(OrderingOrderDetailArgs)
