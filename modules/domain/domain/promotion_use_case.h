#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/json.h"
#include "data/entities/promotion/promotion.h"
#include "data/entities/promotion/voucher_dto.h"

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
};
