#include <QCoro/QCoroTask>
#include <map>

#include "common/enums/enum_table.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order_item_attributes.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "domain/promotion_use_case.h"
#include "promotion_support.h"

using namespace PromotionSupport;

namespace {

struct RestoreCodeRow {
    PromotionRestoreCode value;
    const char* name;
    const char* logCode;
};
constexpr RestoreCodeRow kRestoreCodeRows[] = {
    {PromotionRestoreCode::cacheCustomerMismatch, "cacheCustomerMismatch", "RS01"},
    {PromotionRestoreCode::validateInvalid, "validateInvalid", "RS02"},
    {PromotionRestoreCode::validateTechnicalFailure, "validateTechnicalFailure", "RS03"},
    {PromotionRestoreCode::validatePromotionMismatch, "validatePromotionMismatch", "RS04"},
    {PromotionRestoreCode::fallbackFailure, "fallbackFailure", "RS05"},
    {PromotionRestoreCode::fallbackPromotionMismatch, "fallbackPromotionMismatch", "RS06"},
};

const RestoreCodeRow& restoreRow(PromotionRestoreCode code) {
    for (const RestoreCodeRow& row : kRestoreCodeRows) {
        if (row.value == code) return row;
    }
    return kRestoreCodeRows[0];
}

bool restoreHasCode(const std::optional<QString>& code) {
    return code && !code->isEmpty();
}

// Entries collected under their key; a later entry replaces an earlier one in its place.
class RestoreEntries {
public:
    void add(std::optional<std::int64_t> promotionId, std::optional<QString> code,
             std::optional<std::int64_t> mainPromotionId) {
        if (!promotionId || *promotionId == 0) return;
        PromotionFromOrderMissingEntry entry;
        entry.promotionId = *promotionId;
        entry.effectivePromotionId =
            mainPromotionId && *mainPromotionId != 0 ? *mainPromotionId : *promotionId;
        if (restoreHasCode(code)) entry.promotionCode = code;
        const QString key = entry.key();
        const auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second] = entry;
        } else {
            index_.emplace(key, entries_.size());
            entries_.push_back(entry);
        }
    }
    const std::vector<PromotionFromOrderMissingEntry>& entries() const { return entries_; }

private:
    std::vector<PromotionFromOrderMissingEntry> entries_;
    std::map<QString, std::size_t> index_;
};

struct RestoreOutcome {
    std::optional<Promotion> promotion;
    bool cacheable = false;
    std::optional<PromotionRestoreCode> failure;  // logged for entries with a code
};

QCoro::Task<RestoreOutcome> restoreOne(PromotionUseCase& promotions,
                                       PromotionFromOrderMissingEntry entry,
                                       std::optional<std::int64_t> customerId, QString orderId) {
    RestoreOutcome outcome;
    try {
        std::optional<PromotionRestoreCode> restoreCode;
        bool validated = false;
        std::optional<Promotion> restored;
        std::optional<std::int64_t> validatedCustomer;
        if (entry.promotionCode) {
            try {
                ValidatedPromotionCode answer =
                    co_await promotions.validatePromotionCode(*entry.promotionCode, customerId, orderId);
                if (answer.promotion && answer.promotion->promotionId == entry.promotionId) {
                    validated = true;
                    restored = std::move(answer.promotion);
                    validatedCustomer = answer.customerId;
                } else {
                    restoreCode = PromotionRestoreCode::validatePromotionMismatch;
                }
            } catch (const PromotionCodeInvalidError&) {
                restoreCode = PromotionRestoreCode::validateInvalid;
            } catch (...) {
                restoreCode = PromotionRestoreCode::validateTechnicalFailure;
            }
        }
        if (!validated) {
            std::optional<Promotion> fetched;
            try {
                fetched = co_await promotions.getPromotionById(entry.promotionId);
            } catch (...) {
                fetched.reset();
            }
            if (!fetched) {
                outcome.failure = PromotionRestoreCode::fallbackFailure;
                co_return outcome;
            }
            if (fetched->promotionId != entry.promotionId) {
                outcome.failure = PromotionRestoreCode::fallbackPromotionMismatch;
                co_return outcome;
            }
            restored = std::move(fetched);
        }
        Promotion promotion = std::move(*restored);
        if (validated && restoreHasCode(promotion.promotionCode)) {
            // The server's spelling of the code stands.
        } else if (entry.promotionCode) {
            promotion.promotionCode = entry.promotionCode;
        }
        promotion.promotionCodeCacheFlg = true;
        promotion.promotionCodeCustomerId.reset();
        if (entry.promotionCode) {
            const std::optional<std::int64_t> bound = validated ? validatedCustomer : customerId;
            if (bound && *bound != 0) promotion.promotionCodeCustomerId = bound;
        }
        PromotionExt::refreshCompositeId(promotion);
        promotion.restoreReasonCode.reset();
        if (!validated && restoreCode) promotion.restoreReasonCode = restoreRow(*restoreCode).logCode;
        outcome.cacheable = validated || !entry.promotionCode;
        outcome.promotion = std::move(promotion);
    } catch (...) {
        outcome = RestoreOutcome{};
        outcome.failure = PromotionRestoreCode::fallbackFailure;
    }
    co_return outcome;
}

}  // namespace

namespace PromotionRestoreCodes {
QString logCode(PromotionRestoreCode code) {
    return QString::fromLatin1(restoreRow(code).logCode);
}
QString text(PromotionRestoreCode code) {
    return QStringLiteral("PromotionRestoreCode.") + QString::fromLatin1(restoreRow(code).name);
}
}  // namespace PromotionRestoreCodes

QString PromotionFromOrderMissingEntry::key() const {
    const QString number = QString::number(effectivePromotionId);
    if (!restoreHasCode(promotionCode)) return number;
    return number + QLatin1Char('-') + *promotionCode;
}

PromotionsFromOrderResult PromotionHelper::getPromotionsAppliedFromOrder(
    const PromotionEngineContext& context, const Order& order) {
    const Promotions stored = context.promotions.loadAllPromotions(true);
    std::map<QString, const Promotion*> byKey;
    std::map<std::int64_t, const Promotion*> byId;
    for (const Promotion& promotion : stored) {
        if (!promotion.promotionId) continue;
        byKey[PromotionExt::applyInstanceKey(promotion)] = &promotion;
        auto [slot, fresh] = byId.emplace(*promotion.promotionId, &promotion);
        // A regular promotion wins its id over a cached code copy of it.
        if (!fresh && !promotion.promotionCodeCacheFlg) slot->second = &promotion;
    }

    RestoreEntries collected;
    for (const DischargeDto& entry : OrderExtraDiscountSurchargeExt::getExtraDiscounts(order))
        collected.add(entry.promotionId, entry.promotionCode, entry.mainPromotionId);
    for (const DischargeDto& entry : OrderExtraDiscountSurchargeExt::getExtraSurcharges(order))
        collected.add(entry.promotionId, entry.promotionCode, entry.mainPromotionId);
    for (const OrderItem& line : order.orderItems) {
        if (!OrderItemAttributeExt::isValid(line)) continue;
        const bool discount = isPromotionDiscount(line);
        if (!discount && !isPromotionSurcharge(line)) continue;
        const std::optional<std::int64_t> id = discount ? line.discountId : line.surchargeId;
        const std::optional<std::int64_t> main = OrderItemAttributeExt::mainPromotionId(line);
        collected.add(id, OrderItemAttributeExt::promotionCode(line),
                      main && *main != 0 ? main : id);
    }

    PromotionsFromOrderResult result;
    for (const PromotionFromOrderMissingEntry& entry : collected.entries()) {
        const Promotion* candidate = nullptr;
        if (entry.promotionCode) {
            const auto it = byKey.find(entry.key());
            if (it != byKey.end()) candidate = it->second;
        } else {
            const auto it = byId.find(entry.promotionId);
            if (it != byId.end()) candidate = it->second;
        }
        const bool rejected = candidate && candidate->promotionCodeCacheFlg &&
                              candidate->promotionCodeCustomerId.value_or(0) != 0 &&
                              candidate->promotionCodeCustomerId != order.customerId;
        if (!candidate || rejected) {
            PromotionFromOrderMissingEntry missing = entry;
            if (rejected && entry.promotionCode)
                missing.restoreCode = PromotionRestoreCode::cacheCustomerMismatch;
            result.missingEntries.push_back(missing);
            continue;
        }
        Promotion copy = candidate->clone();
        if (entry.promotionCode) {
            copy.promotionCode = entry.promotionCode;
            PromotionExt::refreshCompositeId(copy);
        }
        if (!hasAppliedPromotion(result.promotions, copy)) result.promotions.push_back(std::move(copy));
    }
    return result;
}

QCoro::Task<PromotionHelper::RestoreResult> PromotionHelper::restorePromotionCodeCacheFromOrder(
    PromotionUseCase& promotions, OrderSession session,
    std::vector<PromotionFromOrderMissingEntry> missingEntries, Order order) {
    RestoreResult result{{}, std::move(order)};
    if (missingEntries.empty()) co_return result;
    std::vector<PromotionFromOrderMissingEntry> unique;
    std::map<QString, std::size_t> index;
    for (const PromotionFromOrderMissingEntry& entry : missingEntries) {
        const auto it = index.find(entry.key());
        if (it != index.end()) {
            unique[it->second] = entry;
        } else {
            index.emplace(entry.key(), unique.size());
            unique.push_back(entry);
        }
    }
    // Every check starts before the first is awaited, so the server sees them together.
    std::vector<QCoro::Task<RestoreOutcome>> running;
    running.reserve(unique.size());
    for (const PromotionFromOrderMissingEntry& entry : unique)
        running.push_back(restoreOne(promotions, entry, result.order.customerId, result.order.localId));

    std::vector<Promotion> cacheable;
    for (std::size_t i = 0; i < running.size(); ++i) {
        RestoreOutcome outcome = co_await std::move(running[i]);
        if (outcome.failure && unique[i].promotionCode) {
            try {
                OrderLoggingService::promotionRestoreFailure(result.order, session,
                                                             restoreRow(*outcome.failure).logCode);
            } catch (...) {
                // The log is a courtesy; a damaged log never costs the restored promotions.
            }
        }
        if (!outcome.promotion) continue;
        if (outcome.cacheable) cacheable.push_back(*outcome.promotion);
        result.promotions.push_back(std::move(*outcome.promotion));
    }
    if (!cacheable.empty()) {
        try {
            promotions.insertPromotions(cacheable);
        } catch (...) {
            // Not cached this time: the next restore asks the server again.
        }
    }
    co_return result;
}
