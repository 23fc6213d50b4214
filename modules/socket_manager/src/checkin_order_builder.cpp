#include "socket_manager/checkin_order_builder.h"

#include "common/clock.h"
#include "common/models/custom_error.h"
#include "data/entities/order/order_info_ext.h"

CheckinOrderBuildResult CheckinOrderBuilder::build(const std::optional<QString>& phoneNumber,
                                                   const std::vector<std::int64_t>& productIds,
                                                   const std::map<std::int64_t, std::int64_t>& quantities,
                                                   const std::vector<std::int64_t>& staffSupplierIds) const {
    CheckinOrderBuildResult result;
    for (auto supplierId : staffSupplierIds) {
        auto staff = env_.findStaff ? env_.findStaff(supplierId) : std::nullopt;
        if (!staff) {
            throw CustomError(QStringLiteral("staff_not_found"),
                              QStringLiteral("Staff not found for supplier id: %1").arg(supplierId));
        }
        result.staffNames.push_back(staff->name);
    }
    const QDateTime now = Clock::instance().now();
    Order order = env_.newLocalOrder();
    order.bookingTime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    order.bookingTimeTimestamp = now.toMSecsSinceEpoch();
    order.customerPhoneNumber = phoneNumber;
    order.setSyncFlag(SyncFlag::prepareSync);
    const auto status = env_.newOrderStatus ? env_.newOrderStatus() : std::nullopt;
    if (status) order.status = status;
    applyTable(order);
    for (auto productId : productIds) {
        auto found = quantities.find(productId);
        const double quantity = found != quantities.end() ? double(found->second) : 1.0;
        auto line = env_.makeLine ? env_.makeLine(order, productId, quantity, status, staffSupplierIds, now)
                                  : std::nullopt;
        if (!line) {
            throw CustomError(QStringLiteral("product_not_found"),
                              QStringLiteral("Product not found: %1").arg(productId));
        }
        result.productNames.push_back(line->productName);
        order.orderItems.add(*line);
    }
    result.order = env_.recalculate ? env_.recalculate(order) : order;
    return result;
}

void CheckinOrderBuilder::applyTable(Order& order) const {
    auto tables = env_.loadTables ? env_.loadTables() : std::vector<TableRef>{};
    if (tables.empty()) return;
    const auto busy = env_.busyTableIds ? env_.busyTableIds() : std::set<std::int64_t>{};
    const TableRef* chosen = &tables.front();  // every table busy: the first one
    for (const auto& t : tables) {
        if (!t.table.tableId || !busy.count(*t.table.tableId)) {
            chosen = &t;
            break;
        }
    }
    OrderOriginExt::setAtTable(order);
    order.setTable(chosen->table);
}
