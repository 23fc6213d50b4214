#pragma once

#include <QString>

#include <cstdint>

// The two preset kinds: where each list is kept in the shop settings, the type code its presets
// carry, and its texts.
enum class DiscountSurchargeEnum { discount, surcharge };

namespace DiscountSurchargeKind {
// "list_discount" or "list_surcharge".
const char* key(DiscountSurchargeEnum kind);
// 0 for a discount preset, 1 for a surcharge preset.
std::int64_t typeCode(DiscountSurchargeEnum kind);
QString title(DiscountSurchargeEnum kind);
QString createTitle(DiscountSurchargeEnum kind);
QString editTitle(DiscountSurchargeEnum kind);
QString name(DiscountSurchargeEnum kind);
QString hintName(DiscountSurchargeEnum kind);
}  // namespace DiscountSurchargeKind

// The list menu's actions: "add" opens the form, "edit" switches the rows to edit mode.
enum class EventAction { add, edit };

namespace EventActionInfo {
QString key(EventAction action);
QString title(EventAction action);
}  // namespace EventActionInfo
