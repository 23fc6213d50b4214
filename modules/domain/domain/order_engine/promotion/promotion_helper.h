#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "domain/order_engine/promotion/promotion_results.h"

struct DischargeDto;
struct LoadProductsParam;
struct OrderMoneyContext;
struct OrderSession;
struct Product;
class ProductUseCase;
class PromotionUseCase;

namespace QCoro {
template <typename T>
class Task;
}

// What every promotion operation reads besides the order: the money context of recalculation
// (settings, rounding, the present moment that validity windows are checked against), the
// session (acting account for the action log, fresh local ids for split lines) and the promotion
// data. The caller keeps all three alive for the call.
struct PromotionEngineContext {
    const OrderMoneyContext& money;
    const OrderSession& session;
    PromotionUseCase& promotions;
};

struct ValidatePromotionOptions {
    bool allowExistingAppliedInstance = true;
    bool skipCheckMultiplePromos = false;
};

// The promotion engine: validates promotions against an order, applies them automatically or as
// the cashier picks them, removes them and rebuilds the applied list from an order. A promotion
// in force is recorded on the lines (discount or surcharge fields and promotion keys in `extra`)
// and as order-level entries; the applied list travels beside the order on screen.
//
// The whole operations (autoApplyPromotionToOrder, applyManualPromotion, removePromotionByType)
// work on copies and return a recalculated order; the steps change the order and list they are
// given and leave recalculation to their caller. Business outcomes come back as results; nothing
// here throws for ordinary input.
class PromotionHelper {
public:
    using Promotions = std::vector<Promotion>;

    // --- Records and validation ---
    static ValidPromotionResult validatePromotion(const PromotionEngineContext& context,
                                                  const Promotions& applied,
                                                  std::int64_t channelId,
                                                  std::optional<std::int64_t> customerId,
                                                  std::optional<std::int64_t> customerGroupId,
                                                  const QString& orderDate,
                                                  const std::vector<OrderItem>& lines,
                                                  double grandTotal, const Promotion& promotion,
                                                  ValidatePromotionOptions options = {});
    static bool canUseItemForPromotion(const PromotionEngineContext& context,
                                       const Promotions& applied, const OrderItem& line,
                                       const Promotion& promotion);
    static ValidItemResult validPromotionItem(const PromotionEngineContext& context,
                                              const Promotion& promotion, const Order& order,
                                              const Promotions& applied);
    static ValidItemFreeResult validPromotionItemFree(const PromotionEngineContext& context,
                                                      const Promotion& promotion,
                                                      const Order& order,
                                                      const Promotions& applied);
    static double calculateTotalGiftItems(const PromotionEngineContext& context,
                                          const Promotion& promotion, const Order& order,
                                          const Promotions& applied = {});
    static bool hasAppliedPromotion(const Promotions& applied, const Promotion& promotion);
    static void addAppliedPromotion(Promotions& applied, const Promotion& promotion);
    static void removeAppliedPromotion(Promotions& applied, const Promotion& promotion);
    static bool dischargeMatchesPromotion(const DischargeDto& entry, const Promotion& promotion);
    static std::optional<double> promotionMaxPriceBeforeTax(const PromotionEngineContext& context,
                                                            const Order& order, double cap);

    // --- Item and topping discounts (change order and list in place, no recalculation) ---
    static DiscountItemTargetResult resolveDiscountItemTarget(const PromotionEngineContext& context,
                                                              const Promotion& promotion,
                                                              const Order& order,
                                                              const Promotions& applied);
    static void applyDiscountItem(const PromotionEngineContext& context, Promotions& applied,
                                  Order& order, const Promotion& promotion);
    static void applyDiscountItemAsOrderDiscount(const PromotionEngineContext& context,
                                                 Promotions& applied, Order& order,
                                                 const Promotion& promotion, double amount);
    static void applyDiscountTopping(const PromotionEngineContext& context, Promotions& applied,
                                     Order& order, const Promotion& promotion);

    // --- Bill discounts and surcharges, item surcharges (in place, no recalculation) ---
    static void applyDiscountBill(const PromotionEngineContext& context, Promotions& applied,
                                  Order& order, const Promotion& promotion);
    static void applySurchargeBill(const PromotionEngineContext& context, Promotions& applied,
                                   Order& order, const Promotion& promotion);
    static void applySurchargeItem(const PromotionEngineContext& context, Promotions& applied,
                                   Order& order, const Promotion& promotion);

    // --- Whole operations ---
    static ApplyPromotionResult autoApplyPromotionToOrder(
        const PromotionEngineContext& context, const Promotions& applied,
        std::optional<std::int64_t> customerId, std::optional<std::int64_t> customerGroupId,
        const std::unordered_set<std::int64_t>& offAutoIds, const Order& order);
    static Promotions loadAllPromotionsWithAppliedFallback(const PromotionEngineContext& context,
                                                           const Promotions& applied);

    static ApplyPromotionResult applyManualPromotion(const PromotionEngineContext& context,
                                                     const Promotions& applied,
                                                     std::optional<std::int64_t> customerId,
                                                     std::optional<std::int64_t> customerGroupId,
                                                     const Order& order,
                                                     const Promotions& selected);
    static Promotions dedupeByApplyInstance(const Promotions& promotions);
    static std::vector<Product> applyPromotionSamePrice(const std::vector<Product>& products,
                                                        const Promotion& promotion);
    // The products a combo promotion's details name ("combo_product_master_id"), in detail
    // order, each carrying the promotion; details whose product the catalogue lacks are skipped.
    using ProductLookup = std::function<std::vector<Product>(const LoadProductsParam&)>;
    static std::vector<Product> applyPromotionCombo(const Promotion& promotion,
                                                    const ProductLookup& loadProducts);
    static std::vector<Product> applyPromotionCombo(const Promotion& promotion,
                                                    ProductUseCase& products);

    // `typeId` -1 (or any id without a removal) only updates the applied list.
    static RemovePromotionResult removePromotionByType(
        const PromotionEngineContext& context, const Order& order, std::int64_t typeId,
        std::int64_t promotionId, const std::optional<Promotion>& promotion,
        const Promotions& appliedInput = {},
        std::optional<OrderRemoveSystemCode> removeSystemCode = std::nullopt);
    static std::optional<Promotion> resolveRemovePromotionTarget(
        const Promotions& applied, const DischargeDto* entry, const OrderItem* orderItem = nullptr);

    // --- Promotions applied to an order ---
    static PromotionsFromOrderResult getPromotionsAppliedFromOrder(
        const PromotionEngineContext& context, const Order& order);
    // Asks the server for each missing entry (all at once), caches what may be cached and logs
    // each failed code on the order; `order` is the order with those log lines. Takes its
    // arguments by value: the caller's objects may be gone by the time the answers arrive.
    struct RestoreResult {
        Promotions promotions;
        Order order;
    };
    static QCoro::Task<RestoreResult> restorePromotionCodeCacheFromOrder(
        PromotionUseCase& promotions, OrderSession session,
        std::vector<PromotionFromOrderMissingEntry> missingEntries, Order order);
};
