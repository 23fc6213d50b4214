#pragma once

// What the promotion engine's files share: reading and writing the promotion marks of a line,
// the rule lines' product entries read once per operation, and small look-ups.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/entities/catalogue/food_promotion_dto.h"
#include "data/entities/order/order.h"
#include "data/entities/promotion/promotion.h"
#include "domain/order_engine/promotion/promotion_helper.h"

namespace PromotionSupport {

std::int64_t idOf(const Promotion& promotion);

// The promotion keys of a line's extra record, read as the line attributes read them. Runs ask
// for them of every line many times over, so each distinct text is decoded once and kept (the
// engine runs on one thread; the memo is bounded).
struct LineMarks {
    std::optional<std::int64_t> type;
    std::optional<std::int64_t> promotionId;
    std::optional<std::int64_t> mainPromotionId;
    std::optional<QString> code;
};
const LineMarks& marksOf(const OrderItem& line);
bool isGiftLine(const OrderItem& line);
bool isSamePriceLine(const OrderItem& line);
// A line carrying an item or topping discount of a promotion.
bool isPromotionDiscount(const OrderItem& line);

// The line's extra object; throws EmbeddedRecordError for a text that is no object, which is
// kept rather than overwritten.
Json readExtra(const OrderItem& line);
// Writes the keys over the line's extra object, keeping its other keys.
void mergeExtra(OrderItem& line, const Json& keys);

Json itemDiscountKeys(const Promotion& promotion);
Json toppingDiscountKeys(const Promotion& promotion);
Json surchargeKeys(const Promotion& promotion);

// Reason, id and promotion keys of an item discount (the amounts are the caller's).
void markItemDiscount(OrderItem& line, const Promotion& promotion);
void clearLineDiscount(OrderItem& line);
void clearLineSurcharge(OrderItem& line);
// A line carrying an item surcharge of a promotion.
bool isPromotionSurcharge(const OrderItem& line);

double rounded(const PromotionEngineContext& context, double value);
OrderItem* findLine(Order& order, const QString& localId);
// A copy of the line as a new line (own local id, version 1) with `number` units.
OrderItem splitCopy(const PromotionEngineContext& context, const OrderItem& line, double number);

// Summed quantity of the valid lines that are not gifts.
double countedQuantity(const std::vector<OrderItem>& lines);
double validQuantity(const std::vector<OrderItem>& lines);

// One rule line with its product entries read once.
struct Rule {
    const PromotionDetail* detail = nullptr;
    std::vector<FoodPromotionDto> foods;
    double amount() const { return detail->amount.value_or(1); }
    bool byCategory() const { return detail->isCategory == 1; }
};
std::vector<Rule> rulesOf(const Promotion& promotion);
bool unitListed(const FoodPromotionDto& food, std::optional<std::int64_t> unitId);
// The entry names the line: its category (rule by category) or its product, in a listed unit.
bool foodMatchesLine(const Rule& rule, const FoodPromotionDto& food, const OrderItem& line);

// An order-level entry of the promotion (type 1, 2 or 3) without its amounts; type 2 carries no
// cap.
DischargeDto promotionEntry(const PromotionEngineContext& context, const Order& order,
                            const Promotion& promotion, std::int64_t type);

// Validation with the order's own channel (10 without), date and grand total.
ValidPromotionResult validateOnOrder(const PromotionEngineContext& context,
                                     const std::vector<Promotion>& applied,
                                     std::optional<std::int64_t> customerId,
                                     std::optional<std::int64_t> customerGroupId, const Order& order,
                                     const Promotion& promotion,
                                     ValidatePromotionOptions options = {});

// Gift and time-window offers, built alike by the automatic and the manual run.
std::vector<Promotion> giftOffers(const PromotionEngineContext& context,
                                  std::vector<Promotion>& loaded,
                                  const std::vector<Promotion>& applied,
                                  std::optional<std::int64_t> customerId,
                                  std::optional<std::int64_t> customerGroupId, const Order& order);
std::vector<Promotion> timeWindowOffers(const PromotionEngineContext& context,
                                        const std::vector<Promotion>& loaded,
                                        const std::vector<Promotion>& applied,
                                        std::optional<std::int64_t> customerId,
                                        std::optional<std::int64_t> customerGroupId,
                                        const Order& order);

}  // namespace PromotionSupport
