#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/json.h"
#include "common/models/service_subject_info.h"

struct OrderItem;
struct ProductOptionItem;

// The read-only attributes of an order line, computed from its fields on every call (most of
// them from the JSON object in `extra`). Nothing here fails: unreadable JSON reads as empty.
namespace OrderItemAttributeExt {

// Promotion facts kept in `extra`.
std::optional<std::int64_t> promotionId(const OrderItem& line);
std::optional<std::int64_t> mainPromotionId(const OrderItem& line);
std::optional<std::int64_t> promotionType(const OrderItem& line);
std::optional<QString> promotionName(const OrderItem& line);
std::optional<QString> promotionCode(const OrderItem& line);
QString promotionDisplayName(const OrderItem& line);
bool isSamePrice(const OrderItem& line);
bool isFreeGift(const OrderItem& line);
bool isComboPromotion(const OrderItem& line);
bool isDiscount(const OrderItem& line);
QString displayDiscountReason(const OrderItem& line, const QString& fallback);
QString displaySurchargeReason(const OrderItem& line, const QString& fallback);
// Removes the six promotion keys from `extra`; an `extra` that is no JSON object stays as it is.
void clearPromotionExtra(OrderItem& line);

// State.
bool isParent(const OrderItem& line);
bool isChild(const OrderItem& line);
bool isInvalidStatus(const OrderItem& line);
bool isValid(const OrderItem& line);
bool isPending(const OrderItem& line);
bool canCancel(const OrderItem& line);

// Amounts.
double grandTotalTopping(const OrderItem& line);
double grandTotalItem(const OrderItem& line);
double taxDeductionPercent(const OrderItem& line);
double taxDeductionAmount(const OrderItem& line);
double exciseTaxPercent(const OrderItem& line);
double exciseTaxAmount(const OrderItem& line);

// Services: the time-of-use record's JSON object (null when empty, no object or an empty
// object), the service subject (each value keyed by its label), and the options of a service pack
// with their prices at 0.
std::optional<Json> timeServiceJson(const OrderItem& line);
ServiceSubjectInfo serviceSubjectInfo(const OrderItem& line);
std::vector<ProductOptionItem> servicePackOptions(const OrderItem& line);

// Names: the name in the current language, with the unit when the line asks for it.
bool shouldDisplayUnitName(const OrderItem& line);
QString translatedNameWithUnit(const OrderItem& line, bool placeUnitBeforeName = false);
QString translatedName(const OrderItem& line);

}  // namespace OrderItemAttributeExt
