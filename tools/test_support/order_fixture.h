#pragma once

// Orders with lines and chosen options for the order store's tests, its crash test and its
// benchmark. Deterministic: the same arguments give the same order.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <vector>

#include "data/entities/catalogue/product_option_item.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_item.h"

namespace order_fixture {

inline constexpr std::int64_t kShopId = 77;

inline QString lineId(const QString& orderId, int index) {
    return orderId + QStringLiteral("-L") + QString::number(index);
}

inline OrderItem makeLine(const QString& orderId, int index, int optionCount) {
    OrderItem line(lineId(orderId, index), orderId, kShopId, 1000 + index, 500 + index,
                   QStringLiteral("Trà sữa trân châu %1").arg(index));
    line.number = 1 + index % 3;
    line.price = 35000;
    line.productPrice = 35000;
    line.grandTotal = line.price * line.number;
    line.unitName = QStringLiteral("Ly");
    line.noteProduct = QStringLiteral("ít đá");
    line.orderProductVersionCode = 1;
    std::vector<ProductOptionItem> options;
    for (int k = 0; k < optionCount; ++k) {
        ProductOptionItem option(QStringLiteral("Topping %1").arg(k), 5000 + k);
        option.localId = QString::number(9000 + k);
        option.productId = 9000 + k;
        option.parentProductId = line.productId;
        option.parentOrderItemId = line.orderProductLocalId;
        option.quantity = 1;
        options.push_back(option);
    }
    line.options.set(std::move(options));
    return line;
}

// An order of `lineCount` lines with `optionCount` options each; `total` is the number of lines,
// so a reader can tell a whole order from a cut one.
inline Order makeOrder(const QString& localId, int lineCount, int optionCount = 2) {
    Order order(localId, kShopId);
    order.tableName = QStringLiteral("Bàn 12");
    order.customerName = QStringLiteral("Nguyễn Văn A");
    order.updateTime(true, QDateTime(QDate(2024, 5, 1), QTime(12, 0)));
    order.orderDate = order.regdateLocal;
    order.total = lineCount;
    std::vector<OrderItem> lines;
    lines.reserve(static_cast<std::size_t>(lineCount));
    for (int i = 0; i < lineCount; ++i) lines.push_back(makeLine(localId, i, optionCount));
    order.orderItems.set(std::move(lines));
    return order;
}

}  // namespace order_fixture
