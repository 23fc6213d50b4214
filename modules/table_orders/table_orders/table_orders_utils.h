#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/enums/permission.h"
#include "data/entities/order/order.h"
#include "data/entities/table/table.h"
#include "table_orders/table_orders_state.h"

struct ShopOptions;
class QWidget;

namespace QCoro {
template <typename T>
class Task;
}

// What a tap on a table, an order card or a take-away or delivery group carries.
struct TableOrdersTap {
    std::optional<Table> table;
    QString name;
    std::vector<Order> orders;
    std::optional<Order> order;
    TableOrdersActionType actionType = TableOrdersActionType::normal;
    bool popOnTap = false;  // the tile sits in a dialog that closes first
    std::optional<QString> productsText;
};

// Where the table map sends the waiter. Tests replace it with a recording fake.
struct TableOrdersTapEnvironment {
    std::function<bool()> canOrder;  // tells the user why not
    // Granted, or false after the refusal toast.
    std::function<bool(Permission)> checkPermission;
    std::function<bool()> isTablet;
    std::function<ShopOptions()> shopOptions;
    std::function<std::optional<Order>(const QString& localId)> loadOrder;
    // The guest count; 0 when the dialog was cancelled.
    std::function<QCoro::Task<int>()> selectNumOfCustomer;
    // The order-choice dialog of a table with several orders: the chosen order, or none.
    std::function<QCoro::Task<std::optional<Order>>(const TableOrdersTap& tap)> chooseOrder;
    // The more menu's "Chọn đơn" dialog (several orders): the chosen order, or none.
    std::function<QCoro::Task<std::optional<Order>>(const std::vector<Order>&)> chooseMenuOrder;
    // Hands the order's provisional bill to printing through an order machine of its own.
    std::function<void(const Order&)> printProvisional;
    // Closes the topmost dialog or page.
    std::function<void()> pop;
    // Opens a named route; not awaited.
    std::function<void(const QString& route, const QVariant& arguments)> open;

    // Bound to the shift, the signed-in account, the window of `context` and its navigator.
    static TableOrdersTapEnvironment standard(QWidget* context);
};

// The table map's shared operations: the order's display date and name, the date order of the
// map, and what a tap opens.
class TableOrdersUtils {
public:
    static constexpr const char* kDetailOrder = "/detail-order";
    static constexpr const char* kDeliveryDetail = "/sales/ordering/delivery/detail_order_delivery_page";
    static constexpr const char* kNewDelivery = "/sales/ordering/delivery";
    static constexpr const char* kSelectProduct = "/sales/ordering/select_product";
    static constexpr const char* kPayment = "/sales/order_payment";

    // The shop's "showOrderDate": 1 the order date, 0 the last local change, else no date.
    static std::int64_t showOrderDate;
    // The shop's "tableNameDisplayBy": 1 customer name and code, 2 the grand total, else the
    // order's account name.
    static std::int64_t tableNameDisplayBy;

    static std::optional<QDateTime> getDisplayDate(const std::optional<Order>& order);
    // Newest display date first, orders without one last; 0 between two orders without one.
    // A strict weak order, so sorting with it is well defined; sort stably to keep ties in the
    // order they came in.
    static int compareOrdersByDate(const Order& a, const Order& b);
    static void sortByDisplayDate(std::vector<Order>& orders);

    static QString getOrderAccountName(const Order& order);
    // The customer's name and code, the parts that are present, joined by " - ".
    static QString customerNameCode(const Order& order);
    // "dd-MM, HH:mm" for the order date, the time since the last change, or "".
    static QString getDisplayDateString(const Order& order);
    // The rows of the phone's order-choice dialog: account name, code and display date.
    static QString orderChoiceRow(const Order& order);

    // The table's default products as the order screens take them: the JSON text of the
    // "products" entry of its `productDefault` ("null" when there is none).
    static QString productsTextOf(const Table& table);

    // What a tap opens: the order-choice dialog for several orders, the order record of a paid
    // order, or the order screen that fits the device and the tile.
    static QCoro::Task<void> onTapTableItem(TableOrdersTapEnvironment env, TableOrdersTap tap);
    // The more menu's new order on the same table (no guest count asked).
    static void addNewOrder(const TableOrdersTapEnvironment& env,
                            const std::vector<Order>& orders, TableOrdersActionType actionType,
                            const std::optional<QString>& productsText);
    // The more menu's payment of `order`.
    static void payOrder(const TableOrdersTapEnvironment& env, const Order& order);
    // The more menu's provisional bill: it prints what the order says, so it asks the same
    // right as the order screens' provisional bill.
    static void printProvisionalOf(const TableOrdersTapEnvironment& env, const Order& order);
    // The order a more-menu action is for: the only one, or the one chosen in "Chọn đơn".
    static QCoro::Task<std::optional<Order>> menuOrder(TableOrdersTapEnvironment env,
                                                       std::vector<Order> orders);
};
