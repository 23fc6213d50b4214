#include "promotion_support.h"

#include <QHash>
#include <algorithm>

#include "common/utils/json_parse.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/entity_format_error.h"
#include "data/entities/order/order_item_attributes.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/order_engine/money_rounding.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_session.h"

namespace PromotionSupport {

std::int64_t idOf(const Promotion& promotion) {
    return promotion.promotionId.value_or(0);
}

const LineMarks& marksOf(const OrderItem& line) {
    static const LineMarks kNone;
    if (!line.extra) return kNone;
    const QString& text = *line.extra;
    // No key can be spelt without these letters unless escaped.
    if (!text.contains(QLatin1String("promotion")) && !text.contains(QLatin1String("\\u")))
        return kNone;
    thread_local QHash<QString, LineMarks> memo;
    const auto it = memo.constFind(text);
    if (it != memo.constEnd()) return *it;
    if (memo.size() > 8192) memo.clear();
    OrderItem probe;
    probe.extra = text;
    LineMarks marks{OrderItemAttributeExt::promotionType(probe),
                    OrderItemAttributeExt::promotionId(probe),
                    OrderItemAttributeExt::mainPromotionId(probe),
                    OrderItemAttributeExt::promotionCode(probe)};
    return *memo.insert(text, std::move(marks));
}

bool isGiftLine(const OrderItem& line) {
    return marksOf(line).type == 0;
}

bool isSamePriceLine(const OrderItem& line) {
    return marksOf(line).type == 10;
}

bool isPromotionDiscount(const OrderItem& line) {
    if (line.discountId == 0) return false;
    const std::optional<std::int64_t> type = marksOf(line).type;
    if (type != 2 && type != 12) return false;
    if (line.discountPercent != 0) return true;
    return line.discountPrice != 0;
}

Json readExtra(const OrderItem& line) {
    if (!line.extra || line.extra->trimmed().isEmpty()) return Json::object();
    const QByteArray utf8 = line.extra->toUtf8();
    std::optional<Json> decoded = JsonParse::tryParse({utf8.constData(), size_t(utf8.size())});
    if (!decoded || !decoded->is_object()) {
        throw EmbeddedRecordError(QStringLiteral("The extra record of line %1 cannot be read")
                                      .arg(line.orderProductLocalId));
    }
    return std::move(*decoded);
}

void mergeExtra(OrderItem& line, const Json& keys) {
    Json extra = readExtra(line);
    for (auto it = keys.begin(); it != keys.end(); ++it) extra[it.key()] = it.value();
    line.extra = QString::fromStdString(extra.dump(-1, ' ', false, Json::error_handler_t::replace));
}

namespace {

Json promotionSupportOptional(const std::optional<std::int64_t>& value) {
    return value ? Json(*value) : Json();
}

void promotionSupportAddCode(Json& keys, const Promotion& promotion) {
    if (promotion.promotionCode && !promotion.promotionCode->isEmpty())
        keys["promotion_code"] = promotion.promotionCode->toStdString();
}

}  // namespace

namespace {

// The promotion keys of one line kind; the item discount also says whether toppings count.
Json promotionSupportKeys(const Promotion& promotion, int type, bool withToppingFlag) {
    Json keys = Json::object();
    keys["promotion_type"] = type;
    keys["main_promotion_id"] = promotionSupportOptional(promotion.mainPromotionId);
    if (withToppingFlag) keys["topping_flg"] = promotion.toppingFlg != 0;
    keys["promotion_id"] = promotionSupportOptional(promotion.promotionId);
    promotionSupportAddCode(keys, promotion);
    return keys;
}

}  // namespace

Json itemDiscountKeys(const Promotion& promotion) {
    return promotionSupportKeys(promotion, 2, true);
}

Json toppingDiscountKeys(const Promotion& promotion) {
    return promotionSupportKeys(promotion, 12, false);
}

Json surchargeKeys(const Promotion& promotion) {
    return promotionSupportKeys(promotion, 4, false);
}

void markItemDiscount(OrderItem& line, const Promotion& promotion) {
    line.discountReason = PromotionExt::baseName(promotion);
    line.discountId = idOf(promotion);
    mergeExtra(line, itemDiscountKeys(promotion));
}

void clearLineDiscount(OrderItem& line) {
    line.discountPercent = 0;
    line.discountPrice = 0;
    line.discountReason = QString();
    line.discountId = 0;
    OrderItemAttributeExt::clearPromotionExtra(line);
}

void clearLineSurcharge(OrderItem& line) {
    line.surchargePercent = 0;
    line.surchargePrice = 0;
    line.surchargeReason = QString();
    line.surchargeId = 0;
    OrderItemAttributeExt::clearPromotionExtra(line);
}

bool isPromotionSurcharge(const OrderItem& line) {
    return line.surchargeId && *line.surchargeId != 0 &&
           marksOf(line).type == 4 &&
           (line.surchargePercent != 0 || line.surchargePrice != 0);
}

double rounded(const PromotionEngineContext& context, double value) {
    return MoneyRounding(context.money.numConfig).ofDouble(value);
}

OrderItem* findLine(Order& order, const QString& localId) {
    for (OrderItem& line : order.orderItems.edit()) {
        if (line.orderProductLocalId == localId) return &line;
    }
    return nullptr;
}

OrderItem splitCopy(const PromotionEngineContext& context, const OrderItem& line, double number) {
    OrderItem copy = line.clone(std::nullopt, context.session.newLocalId());
    copy.orderProductVersionCode = 1;
    copy.number = number;
    return copy;
}

double countedQuantity(const std::vector<OrderItem>& lines) {
    double sum = 0;
    for (const OrderItem& line : lines) {
        if (OrderItemAttributeExt::isValid(line) && !isGiftLine(line))
            sum += line.number;
    }
    return sum;
}

double validQuantity(const std::vector<OrderItem>& lines) {
    double sum = 0;
    for (const OrderItem& line : lines) {
        if (OrderItemAttributeExt::isValid(line)) sum += line.number;
    }
    return sum;
}

std::vector<Rule> rulesOf(const Promotion& promotion) {
    std::vector<Rule> rules;
    rules.reserve(promotion.promotionDetail.size());
    for (const auto& detail : promotion.promotionDetail) {
        if (detail) rules.push_back(Rule{detail.get(), detail->foodsList()});
    }
    return rules;
}

bool unitListed(const FoodPromotionDto& food, std::optional<std::int64_t> unitId) {
    return std::any_of(food.unitMasterIds.begin(), food.unitMasterIds.end(),
                       [&](const UnitPromotionDto& unit) { return unit.id && unit.id == unitId; });
}

bool foodMatchesLine(const Rule& rule, const FoodPromotionDto& food, const OrderItem& line) {
    if (!food.foodId) return false;
    const bool named = rule.byCategory() ? line.orderProductCategoryId == food.foodId
                                         : line.productId == *food.foodId;
    return named && unitListed(food, line.unitId);
}

DischargeDto promotionEntry(const PromotionEngineContext& context, const Order& order,
                            const Promotion& promotion, std::int64_t type) {
    DischargeDto entry;
    entry.type = type;
    entry.reason = PromotionExt::baseName(promotion);
    entry.applyOnOriginalPriceFlg = promotion.applyOnOriginalPriceFlg.value_or(1);
    entry.promotionId = promotion.promotionId;
    if (PromotionExt::isPromotionCodeApply(promotion)) entry.promotionCode = promotion.promotionCode;
    entry.mainPromotionId = promotion.mainPromotionId.value_or(0);
    entry.maxUse = promotion.maxUse;
    entry.maxUseDaily = promotion.maxUseDaily;
    entry.conditionDetail = PromotionExt::minimumOrderValue(promotion);
    if (type != 2) {
        entry.promotionMaxPrice = PromotionHelper::promotionMaxPriceBeforeTax(
            context, order, promotion.promotionMaxPrice.value_or(0));
    }
    return entry;
}

ValidPromotionResult validateOnOrder(const PromotionEngineContext& context,
                                     const std::vector<Promotion>& applied,
                                     std::optional<std::int64_t> customerId,
                                     std::optional<std::int64_t> customerGroupId, const Order& order,
                                     const Promotion& promotion, ValidatePromotionOptions options) {
    return PromotionHelper::validatePromotion(
        context, applied, order.channelId.value_or(10), customerId, customerGroupId,
        order.orderDate.value_or(QString()), order.orderItems.items(), order.grandTotal, promotion,
        options);
}

std::vector<Promotion> giftOffers(const PromotionEngineContext& context,
                                  std::vector<Promotion>& loaded,
                                  const std::vector<Promotion>& applied,
                                  std::optional<std::int64_t> customerId,
                                  std::optional<std::int64_t> customerGroupId, const Order& order) {
    std::vector<Promotion> offers;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        if (PromotionExt::promotionTypeEnum(loaded[i]) != PromotionTypeEnum::freeGift) continue;
        const ValidPromotionResult valid = validateOnOrder(context, applied, customerId,
                                                           customerGroupId, order, loaded[i]);
        // The first loaded record of the id carries the flags the screen shows.
        Promotion* first = &loaded[i];
        for (Promotion& candidate : loaded) {
            if (candidate.promotionId == loaded[i].promotionId) {
                first = &candidate;
                break;
            }
        }
        if (first->mainPromotionId && *first->mainPromotionId != 0) continue;
        if (first->promotionSubtype2 == 0) {
            first->giftMatched = true;
            first->giftAvailable = valid.isValid;
            offers.push_back(first->clone());
        } else if (first->promotionSubtype2 == 1) {
            const ValidItemFreeResult free =
                PromotionHelper::validPromotionItemFree(context, *first, order, applied);
            if (free.canAddGift || free.hasMatchedItems) {
                first->giftMatched = free.hasMatchedItems;
                first->giftAvailable = free.canAddGift && valid.isValid;
                offers.push_back(first->clone());
            }
        }
    }
    return offers;
}

std::vector<Promotion> timeWindowOffers(const PromotionEngineContext& context,
                                        const std::vector<Promotion>& loaded,
                                        const std::vector<Promotion>& applied,
                                        std::optional<std::int64_t> customerId,
                                        std::optional<std::int64_t> customerGroupId,
                                        const Order& order) {
    std::vector<Promotion> offers;
    for (const Promotion& promotion : loaded) {
        if (!PromotionExt::isSpcb(promotion)) continue;
        const ValidPromotionResult valid =
            validateOnOrder(context, applied, customerId, customerGroupId, order, promotion,
                            ValidatePromotionOptions{true, true});
        if (!valid.isValid) continue;
        Promotion offer = promotion.clone();
        offer.secondsToStart = valid.secondsToStart;
        offer.secondsToEnd = valid.secondsToEnd;
        offers.push_back(std::move(offer));
    }
    return offers;
}

}  // namespace PromotionSupport
