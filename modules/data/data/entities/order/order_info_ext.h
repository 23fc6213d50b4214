#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "data/entities/order/tip_info.h"

struct Order;

// The derived attributes of an order that other modules read instead of testing fields
// themselves. Each is computed from the stored fields on every call and changes nothing.
namespace OrderInfoExt {

// Source and kind.
bool isExternalOrder(const Order& order);
bool isZentilManagedOrder(const Order& order);
bool usesPartnerOrderFlow(const Order& order);
bool usesPartnerDeliveryFlow(const Order& order);
bool isQrTable(const Order& order);
bool isPickUp(const Order& order);
bool isDelivery(const Order& order);
bool isDeliveryOrPickup(const Order& order);
bool isExistPrepaidCard(const Order& order);

// Status.
bool isPending(const Order& order);
bool hasPendingQrTableItems(const Order& order);
bool needsExternalConfirmation(const Order& order);
bool isCancelOrRejected(const Order& order);
std::optional<bool> isCompleted(const Order& order);

// Payment and after-sale.
bool isDebt(const Order& order);
bool isOrderWaitingForPayment(const Order& order);
bool canCompleteByOrderStatusAutomation(const Order& order);
bool canReturnOrder(const Order& order);
bool isShowDetail(const Order& order);
bool hasPublishedEInvoice(const Order& order);

// Amounts.
double remainingAmount(const Order& order);
double debtAmount(const Order& order);
double totalQuanity(const Order& order);
bool showPartnerInfo(const Order& order);

// Tax settings (`tax`).
bool isTaxByProduct(const Order& order);
bool sellingPriceIncludedTax(const Order& order);

// Delivery record.
bool showDriverPayment(const Order& order);
bool isCod(const Order& order);
bool isShippingPaid(const Order& order);
std::optional<QString> shippingAddress(const Order& order);
std::optional<QString> receiverTel(const Order& order);

// The tip lines of `tip` (none when null or unreadable; a broken element is skipped alone).
QList<TipInfo> tipInfos(const Order& order);

}  // namespace OrderInfoExt

namespace OrderNameExt {
// " [area - table]" and " [code]", each only when there is something to show.
QString orderName(const Order& order);
}  // namespace OrderNameExt

namespace OrderCustomerInfoExt {
QString displayCustomerName(const Order& order);
std::optional<QString> displayCustomerPhone(const Order& order);
}  // namespace OrderCustomerInfoExt

namespace OrderOriginExt {
void setAtShop(Order& order);
void setAtTable(Order& order);
}  // namespace OrderOriginExt

namespace OrderRelationsExt {
// Loads the order's lines and each line's options from the store, so the order can be used after
// the query that found it has ended.
void resolveRelations(const Order& order);
void resolveRelations(const std::vector<Order>& orders);
}  // namespace OrderRelationsExt
