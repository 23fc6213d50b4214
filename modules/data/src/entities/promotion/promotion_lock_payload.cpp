#include "data/entities/promotion/promotion_lock_payload.h"

#include "common/models/custom_error.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_customer.h"
#include "data/entities/promotion/promotion.h"

namespace {

PromotionLockPayload promotionLockBase(const std::optional<OrderCustomer>& customer,
                                       const Order& order) {
    PromotionLockPayload payload;
    // Each field falls back on the order's own on its own: a customer picked without a phone
    // number still sends the number typed on the order.
    payload.customerId = customer && customer->id != 0 ? std::optional<std::int64_t>(customer->id)
                                                       : order.customerId;
    payload.customerPhoneNumber = customer && customer->phoneNumber ? customer->phoneNumber
                                                                    : order.customerPhoneNumber;
    payload.orderId = order.localId;
    return payload;
}

Json promotionLockOptional(const std::optional<std::int64_t>& v) {
    return v ? Json(*v) : Json();
}

}  // namespace

Json PromotionLockItem::toMap() const {
    Json map = Json::object();
    map["promotion_id"] = promotionId;
    map["promotion_code"] = promotionCode.toStdString();
    return map;
}

PromotionLockPayload PromotionLockPayload::single(const std::optional<OrderCustomer>& customer,
                                                  const Order& order, const Promotion& promotion) {
    if (!promotion.promotionId || *promotion.promotionId == 0 || !promotion.promotionCode ||
        promotion.promotionCode->isEmpty()) {
        throw CustomError(QStringLiteral("invalid-promotion-lock-payload"));
    }
    PromotionLockPayload payload = promotionLockBase(customer, order);
    payload.item = PromotionLockItem{*promotion.promotionId, *promotion.promotionCode};
    return payload;
}

PromotionLockPayload PromotionLockPayload::batch(const std::optional<OrderCustomer>& customer,
                                                 const Order& order,
                                                 std::vector<PromotionLockItem> items) {
    PromotionLockPayload payload = promotionLockBase(customer, order);
    payload.promotions = std::move(items);
    return payload;
}

Json PromotionLockPayload::toMap() const {
    Json map = Json::object();
    map["order_id"] = orderId.toStdString();
    map["customer_id"] = promotionLockOptional(customerId);
    map["customer_phone_number"] = customerPhoneNumber ? Json(customerPhoneNumber->toStdString()) : Json();
    if (item) {
        map["promotion_id"] = item->promotionId;
        map["promotion_code"] = item->promotionCode.toStdString();
    }
    if (!promotions.empty()) {
        Json list = Json::array();
        for (const PromotionLockItem& p : promotions) list.push_back(p.toMap());
        map["promotions"] = std::move(list);
    }
    return map;
}

std::optional<PromotionLockItem> PromotionLockPayload::itemOf(const Promotion& promotion) {
    if (!promotion.promotionCodeCacheFlg || !promotion.promotionId || *promotion.promotionId == 0 ||
        !promotion.promotionCode || promotion.promotionCode->isEmpty()) {
        return std::nullopt;
    }
    return PromotionLockItem{*promotion.promotionId, *promotion.promotionCode};
}

std::vector<PromotionLockItem> PromotionLockPayload::collectPromotionCodeItems(
    const std::vector<Promotion>& promotions, const Order&) {
    std::vector<PromotionLockItem> items;
    QSet<QString> seen;
    for (const Promotion& promotion : promotions) {
        std::optional<PromotionLockItem> item = itemOf(promotion);
        if (!item || seen.contains(item->key())) continue;
        seen.insert(item->key());
        items.push_back(std::move(*item));
    }
    return items;
}

std::vector<PromotionLockItem> PromotionLockPayload::collectRemovedByAutoApplyItems(
    const std::vector<Promotion>& currentPromotions, const Order& currentOrder,
    const std::vector<Promotion>& previousPromotions, const Order& previousOrder) {
    std::vector<PromotionLockItem> previous =
        collectPromotionCodeItems(previousPromotions, previousOrder);
    if (previous.empty()) return {};
    QSet<QString> current;
    for (const PromotionLockItem& item : collectPromotionCodeItems(currentPromotions, currentOrder)) {
        current.insert(item.key());
    }
    std::vector<PromotionLockItem> removed;
    for (PromotionLockItem& item : previous) {
        if (!current.contains(item.key())) removed.push_back(std::move(item));
    }
    return removed;
}

std::vector<PromotionLockItem> PromotionLockPayload::collectDiscardUnlockItems(
    const std::vector<Promotion>& currentPromotions, const Order& currentOrder,
    const QSet<QString>& releasedKeys, const std::vector<Promotion>& baselinePromotions,
    const std::optional<Order>& baselineOrder) {
    std::vector<PromotionLockItem> left;
    for (PromotionLockItem& item : collectPromotionCodeItems(currentPromotions, currentOrder)) {
        if (!releasedKeys.contains(item.key())) left.push_back(std::move(item));
    }
    if (left.empty()) return {};
    if (currentOrder.status == -1) return left;
    if (!baselineOrder) return {};
    QSet<QString> kept;
    for (const PromotionLockItem& item :
         collectPromotionCodeItems(baselinePromotions, *baselineOrder)) {
        kept.insert(item.key());
    }
    std::vector<PromotionLockItem> result;
    for (PromotionLockItem& item : left) {
        if (!kept.contains(item.key())) result.push_back(std::move(item));
    }
    return result;
}
