#pragma once

// The shop of the promotion and order-entry benchmarks: 50 promotions of every kind the
// automatic run meets and a 200-line order, half its lines with two toppings.

#include <QCoro/QCoroTask>
#include <memory>

#include "data/entities/order/order.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_recalculation.h"
#include "domain/order_engine/order_session.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "domain/promotion_use_case.h"


struct PromotionBenchData : PromotionUseCase {
    std::vector<Promotion> stored;
    std::vector<Promotion> loadAllPromotions(bool) override {
        std::vector<Promotion> out;
        out.reserve(stored.size());
        for (const Promotion& p : stored) out.push_back(p.clone());
        return out;
    }
    std::optional<Promotion> loadPromotionById(std::int64_t id) override {
        for (const Promotion& p : stored) {
            if (p.promotionId == id) return p.clone();
        }
        return std::nullopt;
    }
    QCoro::Task<ValidatedPromotionCode> validatePromotionCode(QString, std::optional<std::int64_t>,
                                                              std::optional<QString>) override {
        co_return ValidatedPromotionCode{};
    }
    QCoro::Task<std::optional<Promotion>> getPromotionById(std::int64_t) override {
        co_return std::nullopt;
    }
    void insertPromotions(const std::vector<Promotion>&) override {}
    QCoro::Task<void> syncPromotions() override { co_return; }
    void removeAllPromotions() override {}
    QCoro::Task<std::vector<VoucherDto>> validateVoucher(QString) override { co_return {}; }
};

inline std::shared_ptr<const PromotionDetail> promotionBenchRule(int firstProduct, int count,
                                                          double amount = 1) {
    auto detail = std::make_shared<PromotionDetail>();
    detail->amount = amount;
    detail->isCategory = 0;
    Json foods = Json::array();
    for (int i = 0; i < count; ++i) {
        foods.push_back({{"food_id", firstProduct + i},
                         {"amount", 0},
                         {"unit_master_ids", Json::array({Json{{"id", 1}}})}});
    }
    detail->foods = QString::fromStdString(foods.dump());
    detail->foodId = firstProduct;
    return detail;
}

inline Promotion promotionBenchPromotion(int id, int type, const char* value, int subtype) {
    Promotion p;
    p.promotionId = id;
    p.promotionType = type;
    p.promotionSubtype = subtype;
    p.promotionSubtype2 = 0;
    p.promotionValue = QString::fromLatin1(value);
    p.promotionName = QStringLiteral("Khuyến mãi %1").arg(id);
    p.startDate = QStringLiteral("2024-01-01");
    p.endDate = QStringLiteral("2024-12-31");
    p.autoApplyFlag = 1;
    p.allowApplyConcurrentFlg = 1;
    p.targetChannel = QStringLiteral("[]");
    PromotionExt::refreshCompositeId(p);
    return p;
}

inline std::vector<Promotion> promotionBenchPromotions() {
    std::vector<Promotion> promotions;
    int id = 1;
    for (int i = 0; i < 20; ++i) {  // item discounts, each over ten products
        Promotion p = promotionBenchPromotion(id++, 2, "10", 0);
        p.conditionDetail = QString::number(1000 * i);
        p.maxNumberGift = 5;
        p.promotionDetail = {promotionBenchRule(1000 + 10 * i, 10)};
        promotions.push_back(p);
    }
    for (int i = 0; i < 10; ++i) {  // item surcharges
        Promotion p = promotionBenchPromotion(id++, 4, "3000", 1);
        p.promotionDetail = {promotionBenchRule(1100 + 10 * i, 10)};
        promotions.push_back(p);
    }
    for (int i = 0; i < 5; ++i) {  // topping discounts
        Promotion p = promotionBenchPromotion(id++, 12, "2000", 0);
        p.promotionDetail = {promotionBenchRule(9000 + i, 1)};
        promotions.push_back(p);
    }
    for (int i = 0; i < 5; ++i) {  // gifts for bought items
        Promotion p = promotionBenchPromotion(id++, 0, "0", 0);
        p.promotionSubtype2 = 1;
        p.promotionDetail = {promotionBenchRule(1000 + 20 * i, 20, 3)};
        promotions.push_back(p);
    }
    for (int i = 0; i < 5; ++i) {  // bill tiers
        Promotion p = promotionBenchPromotion(id++, 1, "5000", 1);
        p.conditionDetail = QString::number(200000 * (i + 1));
        promotions.push_back(p);
    }
    for (int i = 0; i < 5; ++i) {  // time-window offers
        Promotion p = promotionBenchPromotion(id++, i % 2 ? 8 : 10, "25000", 0);
        p.promotionTimeSlots = QStringLiteral(R"(["10:00-14:00","17:00-22:00"])");
        promotions.push_back(p);
    }
    return promotions;
}

inline Order promotionBenchOrder(int lineCount) {
    Order order(QStringLiteral("ORDER-0001"), 77);
    order.status = 1;
    std::vector<OrderItem> lines;
    for (int i = 0; i < lineCount; ++i) {
        OrderItem line(QStringLiteral("LINE-%1").arg(i), order.localId, 77, 1000 + i, 500 + i,
                       QStringLiteral("Trà sữa %1").arg(i));
        line.status = 1;
        line.unitId = 1;
        line.number = 1 + i % 3;
        line.price = 35000 + 500 * (i % 7);
        line.productPrice = line.price;
        if (i % 2 == 0) {
            std::vector<ProductOptionItem> options;
            for (int t = 0; t < 2; ++t) {
                ProductOptionItem topping(QStringLiteral("Topping"), 5000);
                topping.productId = 9000 + (i + t) % 5;
                topping.unitId = 1;
                topping.quantity = 1;
                topping.groupId = QStringLiteral("toppings");
                options.push_back(topping);
            }
            line.options.set(std::move(options));
        }
        lines.push_back(std::move(line));
    }
    order.orderItems.set(std::move(lines));
    return order;
}

struct PromotionBenchBed {
    OrderMoneyContext money;
    OrderSession session;
    PromotionBenchData data;
    PromotionEngineContext context{money, session, data};
    Order order;

    PromotionBenchBed() {
        money.numConfig.currencyDecimal = QStringLiteral("never");
        money.now = QDateTime(QDate(2024, 5, 1), QTime(13, 0));
        money.unitById = [](std::int64_t) { return std::optional<Unit>(); };
        money.commissionRuleById = [](std::int64_t) { return std::optional<CommissionRule>(); };
        session.now = money.now;
        auto counter = std::make_shared<long long>(0);
        session.newLocalId = [counter] { return QStringLiteral("BENCH-%1").arg(++*counter); };
        data.stored = promotionBenchPromotions();
        order = recalculate(promotionBenchOrder(200), money);
    }
};
