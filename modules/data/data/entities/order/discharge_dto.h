#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "common/enums/tax_promotion_enums.h"
#include "common/json.h"

struct Order;

// The JSON shape a discount or surcharge entry is written in: the order's discount list, its
// surcharge list, or the shop's preset lists.
enum class DischargeJsonType { discount, surcharge, preset };
template <>
struct EnumTable<DischargeJsonType> {
    static constexpr std::string_view typeName = "DischargeJsonType";
    using T = DischargeJsonType;
    static constexpr std::array rows = {EnumRow<T>{T::discount, "discount"},
                                        EnumRow<T>{T::surcharge, "surcharge"},
                                        EnumRow<T>{T::preset, "preset"}};
};

// One order-level discount or surcharge (manual ones have type 101), or one preset of the shop.
struct DischargeDto {
    static constexpr std::int64_t kManualType = 101;

    std::int64_t type = -1;
    std::optional<QString> localId;
    std::optional<bool> isPercent;
    double percent = 0;
    double price = 0;
    double priceBeforeTax = 0;
    std::optional<QString> reason;
    std::int64_t applyOnOriginalPriceFlg = 1;
    std::optional<std::int64_t> promotionId;
    std::optional<QString> promotionCode;
    std::optional<std::int64_t> mainPromotionId;
    std::optional<std::int64_t> maxUse;
    std::optional<std::int64_t> maxUseDaily;
    std::optional<double> conditionDetail;
    std::optional<double> promotionMaxPrice;
    std::optional<DischargeApplyType> optionApply;
    std::optional<std::int64_t> assetId;
    std::optional<QString> assetName;

    Json toJson(DischargeJsonType shape) const;
    // Reads any of the three shapes; never fails.
    static DischargeDto fromJson(const Json& map);

    struct Changes {
        std::optional<std::int64_t> type;
        std::optional<bool> isPercent;
        std::optional<double> percent;
        std::optional<double> price;
        std::optional<double> priceBeforeTax;
        std::optional<QString> reason;
    };
    DischargeDto copyWith(const Changes& changes) const;

    // percent for a percentage, else price (with tax) or priceBeforeTax.
    double displayValue(bool withTax) const;
    QString baseReason(const QString& fallback) const;
    QString displayReason(const QString& fallback) const;

    friend bool operator==(const DischargeDto&, const DischargeDto&) = default;
};

// The order's extra discounts and surcharges (`extraDiscount`, `extraSurcharge`).
namespace OrderExtraDiscountSurchargeExt {

bool haveDiscountExtra(const Order& order);
bool haveSurchargeExtra(const Order& order);
// An element that is no entry is skipped on its own; an unreadable text gives no entries.
QList<DischargeDto> getExtraDiscounts(const Order& order);
QList<DischargeDto> getExtraSurcharges(const Order& order);
// An empty list clears the field and the order's own discount (surcharge) amount, percent and
// reason.
void setExtraDiscounts(Order& order, const QList<DischargeDto>& entries);
void setExtraSurcharges(Order& order, const QList<DischargeDto>& entries);
// Appends entries; with `manual` the manual entries (type 101) are replaced by copies of the new
// ones typed 101. Surcharges are always added as manual. Throws EmbeddedRecordError, leaving the
// text as it is, when the stored list cannot be read.
void addExtraDiscounts(Order& order, const QList<DischargeDto>& entries, bool manual = false);
void addExtraSurcharges(Order& order, const QList<DischargeDto>& entries);
// The manual entries as one: null without any, the entry itself when there is one, else their
// sum. Percentages are summed only when every entry is one; mixed entries give an amount.
std::optional<DischargeDto> getUnifiedManualDiscount(const Order& order);
std::optional<DischargeDto> getUnifiedManualSurcharge(const Order& order);

}  // namespace OrderExtraDiscountSurchargeExt
