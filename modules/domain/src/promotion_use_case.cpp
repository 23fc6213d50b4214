#include "domain/promotion_use_case.h"

#include <QCoro/QCoroTask>

QCoro::Task<void> PromotionUseCase::lockPromotionCode(std::optional<OrderCustomer>, Order,
                                                      Promotion) {
    co_return;
}

QCoro::Task<Json> PromotionUseCase::lockPromotion(PromotionLockPayload) {
    throw std::logic_error("This promotion source holds no code locks");
    co_return Json();
}

QCoro::Task<Json> PromotionUseCase::unlockPromotion(PromotionLockPayload) {
    throw std::logic_error("This promotion source holds no code locks");
    co_return Json();
}

QCoro::Task<QSet<QString>> PromotionUseCase::unlockPromotionCodes(std::optional<OrderCustomer>,
                                                                  Order,
                                                                  std::vector<PromotionLockItem>) {
    co_return QSet<QString>{};
}

QCoro::Task<QSet<QString>> PromotionUseCase::unlockPromotionCodesRemovedByAutoApply(
    std::vector<Promotion>, Order, std::vector<Promotion>, Order, std::optional<OrderCustomer>) {
    co_return QSet<QString>{};
}

QCoro::Task<QSet<QString>> PromotionUseCase::unlockPromotionCodesOnDiscard(
    std::vector<Promotion>, Order, std::optional<OrderCustomer>, QSet<QString>,
    std::vector<Promotion>, std::optional<Order>) {
    co_return QSet<QString>{};
}

QCoro::Task<void> PromotionUseCase::retryPendingUnlocks() {
    co_return;
}
