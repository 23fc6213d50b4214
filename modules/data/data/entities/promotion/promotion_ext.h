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
// given moment. The engine passes the present moment, so one run sees one consistent time; the
// forms without it read the Clock. Unreadable texts, dates and slots count as empty or as not
// matching, never as errors: the callers catch nothing.
namespace PromotionExt {

std::optional<PromotionTypeEnum> promotionTypeEnum(const Promotion& promotion);
bool isSpcb(const Promotion& promotion);
bool isOrderPromotion(const Promotion& promotion);
bool isItemPromotion(const Promotion& promotion);
// Not a child of another programme.
bool isItemParent(const Promotion& promotion);
// Both effective programme ids present and equal.
bool isSameProgramAs(const Promotion& a, const Promotion& b);
bool isPromotionCodeApply(const Promotion& promotion);
std::optional<std::int64_t> effectiveProgramId(const Promotion& promotion);
// The effective programme id (0 when none), then "-" and the code when applied by code.
QString applyInstanceKey(const Promotion& promotion);
bool isSameApplyInstanceAs(const Promotion& a, const Promotion& b);
// The store's key of the record: the apply instance key, with "cache:" before it on a record kept
// because a code was validated for it. A code-cached copy of a synced programme (the screens
// store one bound to a customer) is then a row of its own and never takes the synced row's
// place, which the automatic pass reads until the next sync.
QString storeKey(const Promotion& promotion);
// Sets `compositeId` to storeKey. The store computes the key again whenever it writes a record,
// so a record changed without a refresh is never stored under its old key.
Promotion& refreshCompositeId(Promotion& promotion);
QString baseName(const Promotion& promotion);
// The base name and the code joined with " - ", each left out when absent or empty.
QString displayName(const Promotion& promotion);
bool allowSameProgramCodeConcurrent(const Promotion& promotion);
bool canCoexistWith(const Promotion& promotion, const std::vector<Promotion>& others);
bool conditionsProductLowestIncludeToppings(const Promotion& promotion);

// A slot passing midnight (22:00-02:00) matches from its start through its end the next day.
bool validateTime(const Promotion& promotion, const QString& orderDate, const QDateTime& now);
bool validateTime(const Promotion& promotion, const QString& orderDate);
bool validateSaleChannel(const Promotion& promotion, std::int64_t channelId);
bool validatePromotionCodeCustomer(const Promotion& promotion,
                                   std::optional<std::int64_t> customerId);
bool validateGroupCustomer(const Promotion& promotion,
                           std::optional<std::int64_t> customerGroupId);
bool validateNumberItems(const Promotion& promotion, double quantity);
// (seconds until the current or next slot starts, seconds until it ends); (0, 0) without slots;
// none when no slot runs now or starts later today. A slot ends at the end of its last minute
// (08:00-10:59 runs through 10:59:59), so a running slot always has seconds left.
std::optional<std::pair<std::int64_t, std::int64_t>> validateTimeSlots(const Promotion& promotion,
                                                                       const QDateTime& now);
std::optional<std::pair<std::int64_t, std::int64_t>> validateTimeSlots(const Promotion& promotion);

// Numbers kept as text on the record; unreadable or absent text reads as 0.
double minimumOrderValue(const Promotion& promotion);
double value(const Promotion& promotion);

}  // namespace PromotionExt
