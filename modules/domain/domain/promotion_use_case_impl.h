#pragma once

#include <memory>

#include "domain/promotion_use_case.h"

class PromotionRepository;
class PromotionUnlockGuard;
class PromotionUnlockRetryList;
class SingleFlight;

// The promotion data behind the order engine and the screens: the stored list and its sync, one
// programme from the server, and promotion-code and voucher checks. Codes come from keyboards
// and scanners: they are trimmed, and a code that is empty, longer than kMaxCodeLength or holds
// a control character is refused before any lookup or request (no promotion, no vouchers).
class PromotionUseCaseImpl : public PromotionUseCase {
public:
    static constexpr int kMaxCodeLength = 100;

    // Without a guard the use case keeps its own; without a retry list failed releases are not
    // kept beyond the call.
    explicit PromotionUseCaseImpl(std::shared_ptr<PromotionRepository> repository,
                                  std::shared_ptr<PromotionUnlockGuard> guard = nullptr,
                                  std::shared_ptr<PromotionUnlockRetryList> retries = nullptr);
    ~PromotionUseCaseImpl() override;

    std::vector<Promotion> loadAllPromotions(bool includePromotionCodeCache = false) override;
    std::optional<Promotion> loadPromotionById(std::int64_t promotionId) override;
    // A synced promotion with exactly this code is answered locally, as a copy without the store
    // id (storing the caller's changed copy then adds a record instead of overwriting the synced
    // row); otherwise the server decides. Nothing is stored here.
    QCoro::Task<ValidatedPromotionCode> validatePromotionCode(
        QString code, std::optional<std::int64_t> customerId,
        std::optional<QString> orderId) override;
    QCoro::Task<std::optional<Promotion>> getPromotionById(std::int64_t promotionId) override;
    void insertPromotions(const std::vector<Promotion>& promotions) override;
    // One download at a time: a sync asked for during one runs once more after it, so the last
    // list written is always the newest one asked for.
    QCoro::Task<void> syncPromotions() override;
    void removeAllPromotions() override;
    QCoro::Task<std::vector<VoucherDto>> validateVoucher(QString code) override;

    QCoro::Task<void> lockPromotionCode(std::optional<OrderCustomer> customer, Order order,
                                        Promotion promotion) override;
    QCoro::Task<Json> lockPromotion(PromotionLockPayload payload) override;
    QCoro::Task<Json> unlockPromotion(PromotionLockPayload payload) override;
    QCoro::Task<QSet<QString>> unlockPromotionCodes(std::optional<OrderCustomer> customer,
                                                    Order order,
                                                    std::vector<PromotionLockItem> items) override;
    QCoro::Task<QSet<QString>> unlockPromotionCodesRemovedByAutoApply(
        std::vector<Promotion> currentPromotions, Order currentOrder,
        std::vector<Promotion> previousPromotions, Order previousOrder,
        std::optional<OrderCustomer> customer) override;
    QCoro::Task<QSet<QString>> unlockPromotionCodesOnDiscard(
        std::vector<Promotion> currentPromotions, Order currentOrder,
        std::optional<OrderCustomer> customer, QSet<QString> releasedKeys,
        std::vector<Promotion> baselinePromotions, std::optional<Order> baselineOrder) override;
    QCoro::Task<void> retryPendingUnlocks() override;

    // The trimmed code, or none when it cannot be a code.
    static std::optional<QString> normalizedCode(const QString& code);

private:
    QCoro::Task<void> downloadPromotions();

    std::shared_ptr<PromotionRepository> repository_;
    std::unique_ptr<SingleFlight> flight_;
    std::shared_ptr<PromotionUnlockGuard> guard_;
    std::shared_ptr<PromotionUnlockRetryList> retries_;
};
