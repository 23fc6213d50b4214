#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"

struct Promotion;
struct PromotionResponse;
class AppDatabase;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// POST requests on the system family; each body is the general body followed by the caller's
// keys, and each call gives the answer envelope's "data".
class PromotionRemote {
public:
    virtual ~PromotionRemote() = default;
    // "/api/getPromotions"
    virtual QCoro::Task<Json> getListPromotion(Json body) = 0;
    // "/api/getPromotionById"
    virtual QCoro::Task<Json> getPromotionById(Json body) = 0;
    // "/api/validateVoucher", for vouchers and promotion codes alike
    virtual QCoro::Task<Json> validateVoucher(Json body) = 0;
    // "/api/promotions/lock-promotion" and "/api/promotions/unlock-promotion"; the answers are
    // not read: a request that returns succeeded.
    virtual QCoro::Task<Json> lockPromotion(Json body) = 0;
    virtual QCoro::Task<Json> unlockPromotion(Json body) = 0;
};

class PromotionRemoteImpl : public PromotionRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit PromotionRemoteImpl(ClientSource client = {});
    QCoro::Task<Json> getListPromotion(Json body) override;
    QCoro::Task<Json> getPromotionById(Json body) override;
    QCoro::Task<Json> validateVoucher(Json body) override;
    QCoro::Task<Json> lockPromotion(Json body) override;
    QCoro::Task<Json> unlockPromotion(Json body) override;

private:
    QCoro::Task<Json> post(QString path, Json body);
    ClientSource client_;
};

// The promotion box. Every record handed out carries its rule lines in memory. Writes keep the
// rule-line box in step: lines no promotion links to any more go in the same transaction.
class PromotionLocal {
public:
    virtual ~PromotionLocal() = default;
    // One transaction; a record whose `compositeId` is stored replaces that row.
    virtual void insertPromotions(std::vector<Promotion> promotions) = 0;
    // The sync's write: the new list in place of every stored row, all or nothing.
    virtual void replacePromotions(std::vector<Promotion> promotions) = 0;
    virtual void removeAllPromotions() = 0;
    // Without code-cached rows unless asked.
    virtual std::vector<Promotion> loadAllPromotions(bool includePromotionCodeCache) = 0;
    // The first row of the programme, code-cached or not.
    virtual std::optional<Promotion> loadPromotionById(std::int64_t promotionId) = 0;
    // The first synced (not code-cached) row whose code equals `code` exactly.
    virtual std::optional<Promotion> loadSyncedPromotionByCode(const QString& code) = 0;
};

class PromotionLocalImpl : public PromotionLocal {
public:
    explicit PromotionLocalImpl(std::shared_ptr<AppDatabase> database);
    void insertPromotions(std::vector<Promotion> promotions) override;
    void replacePromotions(std::vector<Promotion> promotions) override;
    void removeAllPromotions() override;
    std::vector<Promotion> loadAllPromotions(bool includePromotionCodeCache) override;
    std::optional<Promotion> loadPromotionById(std::int64_t promotionId) override;
    std::optional<Promotion> loadSyncedPromotionByCode(const QString& code) override;

private:
    std::shared_ptr<AppDatabase> database_;
};

class PromotionRepository {
public:
    virtual ~PromotionRepository() = default;
    // None when the answer's data is no list (items that are no object are skipped).
    virtual QCoro::Task<std::optional<std::vector<PromotionResponse>>> getListPromotion(
        Json body) = 0;
    // Throws std::runtime_error when the answer's data is no object.
    virtual QCoro::Task<PromotionResponse> getPromotionById(Json body) = 0;
    virtual QCoro::Task<Json> validateVoucher(Json body) = 0;
    virtual QCoro::Task<Json> lockPromotion(Json body) = 0;
    virtual QCoro::Task<Json> unlockPromotion(Json body) = 0;
    virtual std::shared_ptr<PromotionLocal> local() = 0;
};

class PromotionRepositoryImpl : public PromotionRepository {
public:
    PromotionRepositoryImpl(std::shared_ptr<PromotionRemote> remote,
                            std::shared_ptr<PromotionLocal> local);
    QCoro::Task<std::optional<std::vector<PromotionResponse>>> getListPromotion(
        Json body) override;
    QCoro::Task<PromotionResponse> getPromotionById(Json body) override;
    QCoro::Task<Json> validateVoucher(Json body) override;
    QCoro::Task<Json> lockPromotion(Json body) override;
    QCoro::Task<Json> unlockPromotion(Json body) override;
    std::shared_ptr<PromotionLocal> local() override { return local_; }

private:
    std::shared_ptr<PromotionRemote> remote_;
    std::shared_ptr<PromotionLocal> local_;
};
