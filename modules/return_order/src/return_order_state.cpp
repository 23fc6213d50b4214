#include "return_order/return_order_state.h"

#include <algorithm>
#include <tuple>

#include "data/entities/order/order_item_attributes.h"
#include "domain/order_engine/money_rounding.h"

ReturnOrderState ReturnOrderState::copyWith(Changes changes) const {
    ReturnOrderState next = *this;
    if (changes.order) next.order = std::move(*changes.order);
    if (changes.isInit) next.isInit = *changes.isInit;
    if (changes.assets) next.assets = std::move(*changes.assets);
    if (changes.selectedAsset) next.selectedAsset = std::move(*changes.selectedAsset);
    if (changes.shopOption) next.shopOption = std::move(*changes.shopOption);
    if (changes.initialOrderItems) next.initialOrderItems = std::move(*changes.initialOrderItems);
    if (changes.selectedReturnItems) {
        next.selectedReturnItems = std::move(*changes.selectedReturnItems);
    }
    if (changes.forceReturnAllItems) next.forceReturnAllItems = *changes.forceReturnAllItems;
    next.rebuildReturnItems = changes.rebuildReturnItems;
    next.rebuildSummary = changes.rebuildSummary;
    if (changes.note) next.note = std::move(*changes.note);
    return next;
}

namespace {

// Funds carry no equality of their own; the page tells them apart by id and name.
bool returnSameAsset(const Asset& a, const Asset& b) {
    return a.assetId == b.assetId && a.name == b.name && a.type == b.type;
}

bool returnSameAssets(const QList<Asset>& a, const QList<Asset>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), returnSameAsset);
}

bool returnSameLines(const std::vector<OrderItem>& a, const std::vector<OrderItem>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The chosen quantity lives in memory only, outside the lines' own equality.
        if (!(a[i] == b[i]) || a[i].selectedReturnQuantity != b[i].selectedReturnQuantity) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool operator==(const ReturnOrderState& a, const ReturnOrderState& b) {
    const bool sameSelected =
        a.selectedAsset.has_value() == b.selectedAsset.has_value() &&
        (!a.selectedAsset || returnSameAsset(*a.selectedAsset, *b.selectedAsset));
    return std::tie(a.isInit, a.shopOption, a.forceReturnAllItems, a.rebuildReturnItems,
                    a.rebuildSummary, a.note) == std::tie(b.isInit, b.shopOption,
                                                          b.forceReturnAllItems,
                                                          b.rebuildReturnItems, b.rebuildSummary,
                                                          b.note) &&
           sameSelected && returnSameAssets(a.assets, b.assets) && a.order == b.order &&
           returnSameLines(a.initialOrderItems, b.initialOrderItems) &&
           returnSameLines(a.selectedReturnItems, b.selectedReturnItems);
}

namespace ReturnOrderStateX {

double remainingQuantity(const OrderItem& line) {
    return std::max(0.0, line.number - line.totalReturnedQuantity);
}

bool isReturnable(const OrderItem& line) {
    return OrderItemAttributeExt::isValid(line) && line.number > line.totalReturnedQuantity;
}

double lineRefund(const OrderItem& line) {
    if (line.number == 0 || line.selectedReturnQuantity <= 0) return 0;
    return MoneyRounding::current().ofDouble(line.grandTotal / line.number *
                                             line.selectedReturnQuantity);
}

double returnedAmount(const ReturnOrderState& state) {
    Decimal sum;
    for (const OrderItem& line : state.selectedReturnItems) sum = sum + Money::dec(lineRefund(line));
    return MoneyRounding::current().of(sum);
}

double totalTaxPrice(const ReturnOrderState& state) {
    const double refund = returnedAmount(state);
    if (refund <= 0 || state.order.taxPercent <= 0) return 0;
    const MoneyRounding rounding = MoneyRounding::current();
    double tax = rounding.ofDouble(state.order.taxPercent * refund / 100.0);
    // The share of the tax actually charged: the refund's part of what the returnable lines
    // came to, applied to the order's tax.
    double linesTotal = 0;
    for (const OrderItem& line : state.order.orderItems) {
        if (OrderItemAttributeExt::isValid(line)) linesTotal += line.grandTotal;
    }
    const double charged = std::max(0.0, state.order.taxPrice);
    const double share =
        linesTotal > 0 ? rounding.ofDouble(charged * std::min(1.0, refund / linesTotal)) : 0.0;
    return std::min(tax, share);
}

double totalReturnedQuantity(const ReturnOrderState& state) {
    double sum = 0;
    for (const OrderItem& line : state.selectedReturnItems) sum += line.selectedReturnQuantity;
    return sum;
}

}  // namespace ReturnOrderStateX
