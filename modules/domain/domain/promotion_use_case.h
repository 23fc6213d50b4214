#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/json.h"
#include "data/entities/promotion/promotion.h"
#include "data/entities/promotion/voucher_dto.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_customer.h"
#include "data/entities/promotion/promotion_lock_payload.h"

#include <QSet>

namespace QCoro {
template <typename T>
class Task;
}

// The server declared a promotion code invalid; what() is the server's message. Any other
// exception from a code check is a technical failure.
class PromotionCodeInvalidError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A promotion code the server accepted, with the customer it is bound to.
struct ValidatedPromotionCode {
    std::optional<Promotion> promotion;
    std::optional<std::int64_t> customerId;
    // The server's customer answer as sent ("customer_id", "groupid", ...), when it sent one.
    std::optional<Json> customer;
    std::optional<std::int64_t> customerGroupId;
};

// The promotion data the order engine reads: the stored promotions with their rule lines, one
// by id, and the server calls that restore a code kept on an order. The promotion data area
// implements it; tests hand in a fake.
class PromotionUseCase {
public:
    virtual ~PromotionUseCase() = default;

    // The stored promotions with their rule lines; rows of the code cache only when asked.
    virtual std::vector<Promotion> loadAllPromotions(bool includePromotionCodeCache = false) = 0;
    virtual std::optional<Promotion> loadPromotionById(std::int64_t promotionId) = 0;

    // A synced local promotion with the code, else the server's answer. Throws
    // PromotionCodeInvalidError when the server declares the code invalid.
    virtual QCoro::Task<ValidatedPromotionCode> validatePromotionCode(
        QString code, std::optional<std::int64_t> customerId, std::optional<QString> orderId) = 0;
    // One promotion fetched from the server; throws on failure.
    virtual QCoro::Task<std::optional<Promotion>> getPromotionById(std::int64_t promotionId) = 0;
    virtual void insertPromotions(const std::vector<Promotion>& promotions) = 0;

    // The shop's list in place of every stored promotion; a failed request or an answer
    // without a list keeps the store as it was.
    virtual QCoro::Task<void> syncPromotions() = 0;
    virtual void removeAllPromotions() = 0;
    // The server's vouchers for the code; none for a code that cannot be a code.
    virtual QCoro::Task<std::vector<VoucherDto>> validateVoucher(QString code) = 0;

    // The code locks below are not pure: order-engine fakes and other stand-ins that never hold
    // a code need not write them (they lock and release nothing). The area's implementation
    // overrides them all.

    // Locks the promotion's code for the order when it is code-cached and has a code; throws
    // CustomError "invalid-promotion-lock-payload" (nothing sent) for a code without a usable
    // promotion id, and the client's error when the request fails.
    virtual QCoro::Task<void> lockPromotionCode(std::optional<OrderCustomer> customer, Order order,
                                                Promotion promotion);
    // Throw std::logic_error unless overridden.
    virtual QCoro::Task<Json> lockPromotion(PromotionLockPayload payload);
    virtual QCoro::Task<Json> unlockPromotion(PromotionLockPayload payload);
    // Releases the codes in one request; the keys released by this call, empty when nothing was
    // sent or the request failed (never throws).
    virtual QCoro::Task<QSet<QString>> unlockPromotionCodes(std::optional<OrderCustomer> customer,
                                                            Order order,
                                                            std::vector<PromotionLockItem> items);
    virtual QCoro::Task<QSet<QString>> unlockPromotionCodesRemovedByAutoApply(
        std::vector<Promotion> currentPromotions, Order currentOrder,
        std::vector<Promotion> previousPromotions, Order previousOrder,
        std::optional<OrderCustomer> customer);
    virtual QCoro::Task<QSet<QString>> unlockPromotionCodesOnDiscard(
        std::vector<Promotion> currentPromotions, Order currentOrder,
        std::optional<OrderCustomer> customer, QSet<QString> releasedKeys,
        std::vector<Promotion> baselinePromotions, std::optional<Order> baselineOrder);
    // Sends again the releases that failed earlier (kept across restarts); called after a draft
    // restore and once after start. Never throws; what fails again stays waiting.
    virtual QCoro::Task<void> retryPendingUnlocks();
};
