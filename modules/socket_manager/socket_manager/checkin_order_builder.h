#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "data/entities/order/order.h"

// The result of building a check-in order.
struct CheckinOrderBuildResult {
    Order order;
    std::vector<QString> productNames;
    std::vector<QString> staffNames;
};

// Turns a guest's check-in (services, quantities, staff, phone) into a new order at the first
// free table. Throws CustomError "staff_not_found" or "product_not_found"; nothing is saved here.
class CheckinOrderBuilder {
public:
    struct StaffRef {
        QString name;
    };
    struct TableRef {
        OrderTableRef table;
    };
    struct Environment {
        // The staff member with this customer-supplier id.
        std::function<std::optional<StaffRef>(std::int64_t supplierId)> findStaff;
        // A new local order (the order engine's new local order).
        std::function<Order()> newLocalOrder;
        // The shop's status id for new orders.
        std::function<std::optional<std::int64_t>()> newOrderStatus;
        // Every table, in the natural order of their names.
        std::function<std::vector<TableRef>()> loadTables;
        // Tables that carry an open local order.
        std::function<std::set<std::int64_t>()> busyTableIds;
        // The line for a product (with its item settings, unit times and commission entries);
        // none when the product is not in the local catalogue.
        std::function<std::optional<OrderItem>(const Order& order, std::int64_t productId, double quantity,
                                               std::optional<std::int64_t> statusId,
                                               const std::vector<std::int64_t>& staffSupplierIds,
                                               const QDateTime& now)>
            makeLine;
        std::function<Order(const Order&)> recalculate;
    };

    explicit CheckinOrderBuilder(Environment environment) : env_(std::move(environment)) {}

    CheckinOrderBuildResult build(const std::optional<QString>& phoneNumber,
                                  const std::vector<std::int64_t>& productIds,
                                  const std::map<std::int64_t, std::int64_t>& quantities,
                                  const std::vector<std::int64_t>& staffSupplierIds) const;

private:
    void applyTable(Order& order) const;
    Environment env_;
};
