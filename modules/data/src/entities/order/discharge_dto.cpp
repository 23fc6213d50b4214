#include "data/entities/order/discharge_dto.h"

#include <cmath>

#include "bounded_json.h"
#include "common/utils/parse_utils.h"
#include "data/entities/order/order.h"
#include "embedded_record.h"
#include "entity_table.h"

namespace {

using EmbeddedRecord::valueAt;
using entity_table::finiteOrZero;

Json dischargeText(const std::optional<QString>& v) {
    return v ? Json(BoundedJson::toStd(*v)) : Json();
}

template <class T>
Json dischargeOptional(const std::optional<T>& v) {
    return v ? Json(*v) : Json();
}

Json dischargeReal(const std::optional<double>& v) {
    return v ? finiteOrZero(*v) : Json();
}

std::optional<double> dischargeFirstReal(const Json& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (std::optional<double> v = ParseUtils::getDouble(valueAt(map, key))) return v;
    }
    return std::nullopt;
}

bool dischargeBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

QList<DischargeDto> dischargeList(const std::optional<QString>& text) {
    QList<DischargeDto> entries;
    if (dischargeBlank(text)) return entries;
    const EmbeddedRecord::Parsed parsed = EmbeddedRecord::parseArray(text);
    if (parsed.state != EmbeddedRecord::State::Readable) return entries;
    for (const Json& element : EmbeddedRecord::objectElements(parsed.value)) {
        entries.push_back(DischargeDto::fromJson(element));
    }
    return entries;
}

QString dischargeListText(const QList<DischargeDto>& entries, DischargeJsonType shape) {
    Json list = Json::array();
    for (const DischargeDto& entry : entries) list.push_back(entry.toJson(shape));
    return BoundedJson::dumpText(list);
}

// The stored entries for a writer that keeps them; refuses an unreadable text.
QList<DischargeDto> dischargeListForWrite(const std::optional<QString>& text, const char* what) {
    QList<DischargeDto> entries;
    const Json stored = EmbeddedRecord::arrayForWrite(text, what);
    for (const Json& element : EmbeddedRecord::objectElements(stored)) {
        entries.push_back(DischargeDto::fromJson(element));
    }
    return entries;
}

QList<DischargeDto> dischargeAdd(QList<DischargeDto> current, const QList<DischargeDto>& added,
                                 bool manual) {
    if (manual) {
        current.removeIf([](const DischargeDto& e) { return e.type == DischargeDto::kManualType; });
    }
    for (const DischargeDto& entry : added) {
        if (!manual) {
            current.push_back(entry);
            continue;
        }
        DischargeDto copy = entry;
        copy.type = DischargeDto::kManualType;
        current.push_back(std::move(copy));
    }
    return current;
}

std::optional<DischargeDto> dischargeUnified(const QList<DischargeDto>& entries,
                                             const QString& separator) {
    QList<DischargeDto> manual;
    for (const DischargeDto& e : entries) {
        if (e.type == DischargeDto::kManualType) manual.push_back(e);
    }
    if (manual.isEmpty()) return std::nullopt;
    if (manual.size() == 1) return manual.front();
    int percentEntries = 0;
    for (const DischargeDto& e : manual) percentEntries += e.isPercent == true ? 1 : 0;
    const bool mixed = percentEntries != 0 && percentEntries != manual.size();
    DischargeDto unified;
    unified.type = DischargeDto::kManualType;
    unified.isPercent = mixed ? std::optional<bool>(false) : manual.front().isPercent;
    QStringList reasons;
    for (const DischargeDto& e : manual) {
        if (!mixed) unified.percent += e.percent;
        unified.price += e.price;
        unified.priceBeforeTax += e.priceBeforeTax;
        if (e.reason && !e.reason->isEmpty()) reasons.push_back(*e.reason);
    }
    unified.reason = reasons.join(separator);
    unified.applyOnOriginalPriceFlg = 1;
    return unified;
}

}  // namespace

Json DischargeDto::toJson(DischargeJsonType shape) const {
    Json out = Json::object();
    auto put = [&out](const char* key, Json value) {
        BoundedJson::putNew(out, key, std::move(value));
    };
    put("type", type);
    put("local_id", dischargeText(localId));
    put("apply_on_original_price_flg", applyOnOriginalPriceFlg);
    put("promotion_id", dischargeOptional(promotionId));
    put("main_promotion_id", dischargeOptional(mainPromotionId));
    put("max_use", dischargeOptional(maxUse));
    put("max_use_daily", dischargeOptional(maxUseDaily));
    put("condition_detail", dischargeReal(conditionDetail));
    put("promotion_max_price", dischargeReal(promotionMaxPrice));
    put("asset_id", dischargeOptional(assetId));
    put("asset_name", dischargeText(assetName));
    put("option_apply", optionApply ? Json(enumId(*optionApply)) : Json());
    const bool percentFlag = isPercent == true;
    switch (shape) {
        case DischargeJsonType::discount:
        case DischargeJsonType::surcharge: {
            const bool discount = shape == DischargeJsonType::discount;
            put("is_percent", percentFlag);
            put(discount ? "discount_percent" : "surcharge_percent", finiteOrZero(percent));
            put(discount ? "discount_price" : "surcharge_price", finiteOrZero(price));
            put(discount ? "discount_price_before_tax" : "surcharge_price_before_tax",
                finiteOrZero(priceBeforeTax));
            put(discount ? "discount_reason" : "surcharge_reason", dischargeText(reason));
            if (promotionCode) put("promotion_code", dischargeText(promotionCode));
            break;
        }
        case DischargeJsonType::preset:
            put("is_apply_for_percent", percentFlag);
            put("value_percent", finiteOrZero(percent));
            put("value_price", finiteOrZero(price));
            put("name", dischargeText(reason));
            break;
    }
    return out;
}

DischargeDto DischargeDto::fromJson(const Json& map) {
    DischargeDto d;
    d.percent = dischargeFirstReal(map, {"value_percent", "discount_percent", "surcharge_percent"})
                    .value_or(0.0);
    d.price =
        dischargeFirstReal(map, {"value_price", "discount_price", "surcharge_price"}).value_or(0.0);
    d.priceBeforeTax =
        dischargeFirstReal(map, {"discount_price_before_tax", "surcharge_price_before_tax"})
            .value_or(d.price);
    d.isPercent = ParseUtils::getBool(valueAt(map, "is_percent"));
    if (!d.isPercent) d.isPercent = ParseUtils::getBool(valueAt(map, "is_apply_for_percent"));
    if (!d.isPercent) d.isPercent = d.percent != 0;  // NaN counts as not 0
    for (const char* key : {"name", "discount_reason", "surcharge_reason"}) {
        d.reason = ParseUtils::getString(valueAt(map, key));
        if (d.reason) break;
    }
    d.type = ParseUtils::getInt(valueAt(map, "type")).value_or(-1);
    d.localId = ParseUtils::getString(valueAt(map, "local_id")).value_or(QString());
    d.applyOnOriginalPriceFlg =
        ParseUtils::getInt(valueAt(map, "apply_on_original_price_flg")).value_or(1);
    d.promotionId = ParseUtils::getInt(valueAt(map, "promotion_id"));
    d.promotionCode = ParseUtils::getString(valueAt(map, "promotion_code"));
    d.mainPromotionId = ParseUtils::getInt(valueAt(map, "main_promotion_id"));
    d.maxUse = ParseUtils::getInt(valueAt(map, "max_use"));
    d.maxUseDaily = ParseUtils::getInt(valueAt(map, "max_use_daily"));
    d.conditionDetail = ParseUtils::getDouble(valueAt(map, "condition_detail"));
    d.promotionMaxPrice = ParseUtils::getDouble(valueAt(map, "promotion_max_price"));
    d.assetId = ParseUtils::getInt(valueAt(map, "asset_id"));
    d.assetName = ParseUtils::getString(valueAt(map, "asset_name"));
    if (const std::optional<std::int64_t> apply =
            ParseUtils::getInt(valueAt(map, "option_apply"))) {
        d.optionApply = enumFromId<DischargeApplyType>(*apply);
    } else {
        d.optionApply = dischargeApplyTypeDefault(d.assetId);
    }
    return d;
}

DischargeDto DischargeDto::copyWith(const Changes& changes) const {
    DischargeDto copy = *this;
    if (changes.type) copy.type = *changes.type;
    if (changes.isPercent) copy.isPercent = changes.isPercent;
    if (changes.percent) copy.percent = *changes.percent;
    if (changes.price) copy.price = *changes.price;
    if (changes.priceBeforeTax) copy.priceBeforeTax = *changes.priceBeforeTax;
    if (changes.reason) copy.reason = changes.reason;
    return copy;
}

double DischargeDto::displayValue(bool withTax) const {
    if (isPercent == true) return percent;
    return withTax ? price : priceBeforeTax;
}

QString DischargeDto::baseReason(const QString& fallback) const {
    QString text = dischargeBlank(reason) ? fallback : *reason;
    if (!dischargeBlank(promotionCode)) {
        const QString ending = QStringLiteral(" - ") + *promotionCode;
        if (text.endsWith(ending)) text.chop(ending.size());
    }
    return text;
}

QString DischargeDto::displayReason(const QString& fallback) const {
    QStringList parts;
    const QString base = baseReason(fallback);
    if (!base.isEmpty()) parts.push_back(base);
    if (promotionCode && !promotionCode->isEmpty()) parts.push_back(*promotionCode);
    return parts.join(QStringLiteral(" - "));
}

namespace OrderExtraDiscountSurchargeExt {

bool haveDiscountExtra(const Order& order) {
    return !dischargeBlank(order.extraDiscount);
}
bool haveSurchargeExtra(const Order& order) {
    return !dischargeBlank(order.extraSurcharge);
}

QList<DischargeDto> getExtraDiscounts(const Order& order) {
    return dischargeList(order.extraDiscount);
}
QList<DischargeDto> getExtraSurcharges(const Order& order) {
    return dischargeList(order.extraSurcharge);
}

void setExtraDiscounts(Order& order, const QList<DischargeDto>& entries) {
    if (!entries.isEmpty()) {
        order.extraDiscount = dischargeListText(entries, DischargeJsonType::discount);
        return;
    }
    order.extraDiscount.reset();
    order.discountPrice = 0;
    order.discountPercent = 0;
    order.discountReason = QStringLiteral("");
}

void setExtraSurcharges(Order& order, const QList<DischargeDto>& entries) {
    if (!entries.isEmpty()) {
        order.extraSurcharge = dischargeListText(entries, DischargeJsonType::surcharge);
        return;
    }
    order.extraSurcharge.reset();
    order.surchargePrice = 0;
    order.surchargePercent = 0;
    order.surchargeReason = QStringLiteral("");
}

void addExtraDiscounts(Order& order, const QList<DischargeDto>& entries, bool manual) {
    setExtraDiscounts(order, dischargeAdd(dischargeListForWrite(order.extraDiscount, "discounts"),
                                          entries, manual));
}

void addExtraSurcharges(Order& order, const QList<DischargeDto>& entries) {
    setExtraSurcharges(
        order,
        dischargeAdd(dischargeListForWrite(order.extraSurcharge, "surcharges"), entries, true));
}

std::optional<DischargeDto> getUnifiedManualDiscount(const Order& order) {
    return dischargeUnified(getExtraDiscounts(order), QStringLiteral(" "));
}

std::optional<DischargeDto> getUnifiedManualSurcharge(const Order& order) {
    return dischargeUnified(getExtraSurcharges(order), QStringLiteral(", "));
}

}  // namespace OrderExtraDiscountSurchargeExt
