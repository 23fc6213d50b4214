#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/enums/tax_promotion_enums.h"

struct Promotion;

// The questions the order engine asks of a promotion record: its kind, its identity as an
// applied instance, whether it may stand beside others, and whether it is valid for an order at a
// given moment. Nothing here reads the clock: the caller passes the present moment, so tests and
// the engine see one consistent time per run. Unreadable texts count as empty, never as errors.
namespace PromotionExt {

std::optional<PromotionTypeEnum> promotionTypeEnum(const Promotion& promotion);
bool isSpcb(const Promotion& promotion);
bool isPromotionCodeApply(const Promotion& promotion);
std::optional<std::int64_t> effectiveProgramId(const Promotion& promotion);
// The effective programme id (0 when none), then "-" and the code when applied by code.
QString applyInstanceKey(const Promotion& promotion);
bool isSameApplyInstanceAs(const Promotion& a, const Promotion& b);
Promotion& refreshCompositeId(Promotion& promotion);
QString baseName(const Promotion& promotion);
bool allowSameProgramCodeConcurrent(const Promotion& promotion);
bool canCoexistWith(const Promotion& promotion, const std::vector<Promotion>& others);
bool conditionsProductLowestIncludeToppings(const Promotion& promotion);

bool validateTime(const Promotion& promotion, const QString& orderDate, const QDateTime& now);
bool validateSaleChannel(const Promotion& promotion, std::int64_t channelId);
bool validatePromotionCodeCustomer(const Promotion& promotion,
                                   std::optional<std::int64_t> customerId);
bool validateGroupCustomer(const Promotion& promotion,
                           std::optional<std::int64_t> customerGroupId);
bool validateNumberItems(const Promotion& promotion, double quantity);
// (seconds until the current or next slot starts, seconds until it ends); (0, 0) without slots;
// none when no slot runs now or starts later today.
std::optional<std::pair<std::int64_t, std::int64_t>> validateTimeSlots(const Promotion& promotion,
                                                                       const QDateTime& now);

// Numbers kept as text on the record; unreadable or absent text reads as 0.
double minimumOrderValue(const Promotion& promotion);
double value(const Promotion& promotion);

}  // namespace PromotionExt
