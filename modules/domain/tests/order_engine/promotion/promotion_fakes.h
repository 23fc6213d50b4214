#pragma once

// Promotion records, rule lines and a promotion data fake for the promotion engine's tests. The
// fake answers from memory and counts nothing it is not asked for: a run that reached for the
// network would find no answer.

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <map>
#include <set>
#include <unordered_set>

#include "../order_engine_fakes.h"
#include "../order_line_fakes.h"
#include "data/entities/order/order_item_attributes.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/order_engine/order_recalculation.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "domain/promotion_use_case.h"

struct FakePromotionUseCase : PromotionUseCase {
    std::vector<Promotion> stored;
    // Code checks and lookups by id, answered after one turn of the event loop.
    std::map<QString, ValidatedPromotionCode> codes;
    std::set<QString> invalidCodes;
    std::map<std::int64_t, Promotion> server;
    std::vector<Promotion> inserted;

    std::vector<Promotion> loadAllPromotions(bool includeCache) override {
        std::vector<Promotion> out;
        for (const Promotion& p : stored) {
            if (includeCache || !p.promotionCodeCacheFlg) out.push_back(p.clone());
        }
        return out;
    }
    std::optional<Promotion> loadPromotionById(std::int64_t id) override {
        for (const Promotion& p : stored) {
            if (p.promotionId == id) return p.clone();
        }
        return std::nullopt;
    }
    QCoro::Task<ValidatedPromotionCode> validatePromotionCode(QString code,
                                                              std::optional<std::int64_t>,
                                                              std::optional<QString>) override {
        if (invalidCodes.count(code)) throw PromotionCodeInvalidError("Mã không hợp lệ");
        const auto it = codes.find(code);
        if (it == codes.end()) throw std::runtime_error("offline");
        co_return it->second;
    }
    QCoro::Task<void> syncPromotions() override { co_return; }
    void removeAllPromotions() override { stored.clear(); }
    QCoro::Task<std::vector<VoucherDto>> validateVoucher(QString) override { co_return {}; }
    QCoro::Task<std::optional<Promotion>> getPromotionById(std::int64_t id) override {
        const auto it = server.find(id);
        if (it == server.end()) co_return std::nullopt;
        co_return it->second;
    }
    void insertPromotions(const std::vector<Promotion>& promotions) override {
        inserted.insert(inserted.end(), promotions.begin(), promotions.end());
    }
};

// Rule line naming products (or categories) in units; amount is the units one application
// needs.
inline std::shared_ptr<const PromotionDetail> promoRule(std::vector<std::int64_t> foodIds,
                                                        double amount = 1, bool category = false,
                                                        std::int64_t unitId = 1,
                                                        double entryAmount = 0) {
    auto detail = std::make_shared<PromotionDetail>();
    detail->amount = amount;
    detail->isCategory = category ? 1 : 0;
    Json foods = Json::array();
    for (std::int64_t id : foodIds) {
        foods.push_back({{"food_id", id},
                         {"amount", entryAmount},
                         {"is_category", category},
                         {"unit_master_ids", Json::array({Json{{"id", unitId}}})}});
    }
    detail->foods = QString::fromStdString(foods.dump());
    if (!foodIds.empty()) detail->foodId = foodIds.front();
    return detail;
}

// A promotion valid all through 2024, without limits, that may stand beside others; `type` as the server's type id.
inline Promotion promo(std::int64_t id, std::int64_t type, const QString& value,
                       std::int64_t subtype = 0) {
    Promotion p;
    p.promotionId = id;
    p.promotionType = type;
    p.promotionSubtype = subtype;
    p.promotionSubtype2 = 0;
    p.promotionValue = value;
    p.promotionName = QStringLiteral("KM %1").arg(id);
    p.startDate = QStringLiteral("2024-01-01");
    p.endDate = QStringLiteral("2024-12-31");
    p.autoApplyFlag = 1;
    p.toppingFlg = 0;
    p.allowApplyConcurrentFlg = 1;
    PromotionExt::refreshCompositeId(p);
    return p;
}

inline Promotion withMinimum(Promotion p, double minimum) {
    p.conditionDetail = QString::number(minimum);
    return p;
}

// A line of product `productId` in unit 1.
inline OrderItem promoLine(const QString& id, std::int64_t productId, double price,
                           double number = 1) {
    OrderItem line = engineLine(id, price, number);
    line.productId = productId;
    line.unitId = 1;
    return line;
}

// The context of one test: tax by order, two money decimals, 2024-05-01 13:00.
struct PromotionTestBed {
    EngineFakeLookups lookups;
    OrderMoneyContext money = engineContext(lookups);
    OrderSession session = orderLineTestSession();
    FakePromotionUseCase data;
    PromotionEngineContext context{money, session, data};

    Order recalculated(std::vector<OrderItem> lines) {
        return recalculate(engineOrder(std::move(lines)), money);
    }
};

inline std::vector<QString> promoIds(const std::vector<Promotion>& promotions) {
    std::vector<QString> ids;
    for (const Promotion& p : promotions) ids.push_back(PromotionExt::applyInstanceKey(p));
    return ids;
}

inline std::vector<const OrderItem*> promoLinesOf(const Order& order, std::int64_t productId) {
    std::vector<const OrderItem*> lines;
    for (const OrderItem& line : order.orderItems) {
        if (line.productId == productId) lines.push_back(&line);
    }
    return lines;
}
