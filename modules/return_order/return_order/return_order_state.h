#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <vector>

#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_item.h"
#include "data/entities/shop/shop_options.h"

// What the return page shows: the order with its discount and surcharge spread onto its lines,
// the refund funds, and every returnable line with the quantity chosen for it. The two rebuild
// flags are one-shot: true only in the state that sets them.
struct ReturnOrderState {
    Order order;
    bool isInit = true;
    QList<Asset> assets;
    std::optional<Asset> selectedAsset;
    std::optional<ShopOptions> shopOption;
    std::vector<OrderItem> initialOrderItems;
    std::vector<OrderItem> selectedReturnItems;
    bool forceReturnAllItems = false;
    bool rebuildReturnItems = false;
    bool rebuildSummary = false;
    QString note;

    // Replaces what is given; the one-shot flags are false unless given.
    struct Changes {
        std::optional<Order> order;
        std::optional<bool> isInit;
        std::optional<QList<Asset>> assets;
        std::optional<std::optional<Asset>> selectedAsset;
        std::optional<std::optional<ShopOptions>> shopOption;
        std::optional<std::vector<OrderItem>> initialOrderItems;
        std::optional<std::vector<OrderItem>> selectedReturnItems;
        std::optional<bool> forceReturnAllItems;
        bool rebuildReturnItems = false;
        bool rebuildSummary = false;
        std::optional<QString> note;
    };
    ReturnOrderState copyWith(Changes changes) const;

    friend bool operator==(const ReturnOrderState& a, const ReturnOrderState& b);
};

// Derived figures of the return.
namespace ReturnOrderStateX {

// What is left to return of a line: its quantity less what earlier returns took.
double remainingQuantity(const OrderItem& line);
// A valid top-level line with something left to return.
bool isReturnable(const OrderItem& line);
// The refund of one line: its total per unit times the quantity chosen (0 for a line of no
// quantity).
double lineRefund(const OrderItem& line);
double returnedAmount(const ReturnOrderState& state);
// The order's tax percent of the refund, never more than the share of the tax the order was
// charged: with prices that include tax the order carried no tax on top, so none is refunded on
// top either.
double totalTaxPrice(const ReturnOrderState& state);
double totalReturnedQuantity(const ReturnOrderState& state);

}  // namespace ReturnOrderStateX
