#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/entities/order/order.h"
#include "data/entities/promotion/promotion.h"
#include "domain/order_engine/order_logging_service.h"

// What one run of the promotion engine hands back to an order screen.
struct ApplyPromotionResult {
    Order order;
    std::vector<Promotion> appliedPromotions;
    std::vector<Promotion> freeGiftPromotions;
    std::vector<Promotion> spcbPromotions;
    std::vector<OrderItem> removedItems;
};

// The check of one promotion against an order. Valid exactly when `message` is empty.
struct ValidPromotionResult {
    bool isValid = true;
    QString message;
    std::optional<QString> hint;
    bool needMore = false;
    std::optional<std::int64_t> secondsToStart;
    std::optional<std::int64_t> secondsToEnd;
    std::optional<OrderRemoveSystemCode> removeSystemCode;
};

// The lines a promotion may use: local ids in match order, and how many units it may cover.
struct ValidItemResult {
    std::vector<QString> items;
    double maxNumberItemApply = 0;
};

struct ValidItemFreeResult {
    bool canAddGift = false;
    bool hasMatchedItems = false;
};

// The target of an item discount: matched lines, or (for a promotion naming toppings only) the
// money value of the matched toppings.
struct DiscountItemTargetResult {
    ValidItemResult validItems;
    bool found = false;
    double amount = 0;
};

struct RemovePromotionResult {
    Order order;
    std::vector<Promotion> appliedPromotions;
    std::vector<OrderItem> removedItems;
};

// Why a promotion kept on an order could not be restored; each carries its log code.
enum class PromotionRestoreCode {
    cacheCustomerMismatch,
    validateInvalid,
    validateTechnicalFailure,
    validatePromotionMismatch,
    fallbackFailure,
    fallbackPromotionMismatch,
};

namespace PromotionRestoreCodes {
QString logCode(PromotionRestoreCode code);  // "RS01" … "RS06"
QString text(PromotionRestoreCode code);     // "PromotionRestoreCode." and the value's name
}  // namespace PromotionRestoreCodes

// A promotion an order names that the device could not find.
struct PromotionFromOrderMissingEntry {
    std::int64_t promotionId = 0;
    std::int64_t effectivePromotionId = 0;
    std::optional<QString> promotionCode;
    std::optional<PromotionRestoreCode> restoreCode;

    // The form of the apply-instance key: the effective id, then "-" and a non-empty code.
    QString key() const;
};

struct PromotionsFromOrderResult {
    std::vector<Promotion> promotions;
    std::vector<PromotionFromOrderMissingEntry> missingEntries;
};
