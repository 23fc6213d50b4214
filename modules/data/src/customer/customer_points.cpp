#include "data/customer/customer_points.h"

#include "common/clock.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_ref.h"
#include "network/models/customer_history_used_response.h"
#include "network/models/customer_point_card_response.h"
#include "network/models/customer_point_response.h"

#include <cmath>

namespace {

const Json& customerPointsField(const Json& map, const char* key) {
    static const Json missing;
    if (!map.is_object()) return missing;
    const auto it = map.find(key);
    return it == map.end() ? missing : *it;
}

std::optional<std::int64_t> customerPointsInt(const Json& map, const char* key) {
    return ParseUtils::getInt(customerPointsField(map, key));
}

std::optional<double> customerPointsReal(const Json& map, const char* key) {
    const std::optional<double> value = ParseUtils::getDouble(customerPointsField(map, key));
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<QString> customerPointsText(const Json& map, const char* key) {
    return ParseUtils::getString(customerPointsField(map, key));
}

Json customerPointsOptional(const std::optional<double>& v) { return v ? Json(*v) : Json(); }
Json customerPointsOptional(const std::optional<std::int64_t>& v) { return v ? Json(*v) : Json(); }
Json customerPointsOptional(const std::optional<QString>& v) {
    return v ? Json(v->toStdString()) : Json();
}

}  // namespace

MemberCardDto MemberCardDto::fromJson(const Json& map) {
    MemberCardDto card;
    card.id = customerPointsInt(map, "id");
    card.cardName = customerPointsText(map, "card_name");
    card.discountValue = customerPointsReal(map, "discount_value");
    card.discountType = customerPointsInt(map, "discount_type");
    card.shopId = customerPointsInt(map, "shop_id");
    card.expireValue = customerPointsReal(map, "expire_value");
    card.expireType = customerPointsInt(map, "expire_type");
    card.orderTotal = customerPointsReal(map, "order_total");
    card.orderMinValue = customerPointsReal(map, "order_min_value");
    card.availableFlg = customerPointsInt(map, "available_flg");
    card.resetRankCardFlg = customerPointsInt(map, "reset_rank_card_flg");
    card.maxNumberUsePromotionForRankCard =
        customerPointsInt(map, "max_number_use_promotion_for_rank_card");
    card.resetMaxNumberUsePromotionForRankCardFlg =
        customerPointsInt(map, "reset_max_number_use_promotion_for_rank_card_flg");
    card.createdAt = customerPointsText(map, "created_at");
    card.updatedAt = customerPointsText(map, "updated_at");
    return card;
}

EarnPointsDto EarnPointsDto::fromJson(const Json& data) {
    EarnPointsDto dto;
    const std::optional<Json> map = ParseUtils::getMap(data);
    if (!map || !map->is_object() || map->empty()) return dto;
    dto.orderCount = customerPointsInt(*map, "order_count").value_or(0);
    dto.totalEarnPoint = customerPointsReal(*map, "total_earn_point").value_or(0);
    dto.accumulatePointStatus = customerPointsInt(*map, "accumulate_point_status").value_or(0);
    dto.allowPayAfterOrderNumFlg = customerPointsInt(*map, "allow_pay_after_order_num_flg").value_or(0);
    dto.payAfterOrderNum = customerPointsInt(*map, "pay_after_order_num").value_or(0);
    dto.allowConversionPointFlg = customerPointsInt(*map, "allow_conversion_point_flg").value_or(0);
    dto.conversionPointValue = customerPointsReal(*map, "conversion_point_value").value_or(0);
    dto.conversionPointCash = customerPointsReal(*map, "conversion_point_cash").value_or(0);
    dto.totalPoint = customerPointsReal(*map, "total_point").value_or(0);
    dto.memberCard = ParseUtils::fromJsonNullable(customerPointsField(*map, "member_card"),
                                                  MemberCardDto::fromJson);
    return dto;
}

Json EarnPointsDto::toJson() const {
    Json json = Json::object();
    json["order_count"] = orderCount;
    json["total_earn_point"] = totalEarnPoint;
    json["accumulate_point_status"] = accumulatePointStatus;
    json["allow_pay_after_order_num_flg"] = allowPayAfterOrderNumFlg;
    json["pay_after_order_num"] = payAfterOrderNum;
    json["allow_conversion_point_flg"] = allowConversionPointFlg;
    json["conversion_point_value"] = conversionPointValue;
    json["conversion_point_cash"] = conversionPointCash;
    json["total_point"] = totalPoint;
    if (memberCard) {
        json["member_card"] = Json{{"id", customerPointsOptional(memberCard->id)},
                                   {"card_name", customerPointsOptional(memberCard->cardName)},
                                   {"discount_value", customerPointsOptional(memberCard->discountValue)},
                                   {"discount_type", customerPointsOptional(memberCard->discountType)}};
    } else {
        json["member_card"] = Json();
    }
    if (prepaidCardBalance) json["prepaid_balance"] = *prepaidCardBalance;
    return json;
}

EarnPointsDto EarnPointsDto::copyWith(std::optional<QString> newUserName,
                                      std::optional<QString> newScanCardId,
                                      std::optional<double> newBalance) const {
    EarnPointsDto copy = *this;
    if (newUserName) copy.customerUserName = std::move(newUserName);
    if (newScanCardId) copy.scanCardId = std::move(newScanCardId);
    copy.prepaidCardBalance = newBalance;
    return copy;
}

EarnPointsDto::Spendable EarnPointsDto::spendable(double amountDue) const {
    if (allowConversionPointFlg != 1) return {};
    if (allowPayAfterOrderNumFlg == 1 && orderCount < payAfterOrderNum) return {};
    if (!(conversionPointValue > 0) || !(conversionPointCash > 0) || !(amountDue > 0)) return {};
    const double byAmount = std::floor(amountDue / conversionPointCash) * conversionPointValue;
    const double points = std::max(0.0, std::min(totalPoint, byAmount));
    return {points, conversionPointCash * points / conversionPointValue};
}

CustomerPointDto CustomerPointDto::fromResponse(const CustomerPointResponse& r) {
    return {r.orderCode,       r.orderDate,      r.customerName, r.accumulationPoint,
            r.point,           r.sourceType,     r.beforeTotalPoint, r.afterTotalPoint,
            r.note,            r.id,             r.shopName};
}

CustomerPointDto CustomerPointDto::fake() {
    CustomerPointDto dto;
    dto.accumulationPoint = 100;
    dto.beforeTotalPoint = 100;
    dto.afterTotalPoint = 100;
    dto.id = QStringLiteral("1");
    return dto;
}

QString CustomerPointDto::title() const {
    if (!sourceType) return QString();
    if (*sourceType <= 5) return Texts::text({"accumulationPoint", "Điểm tích lũy"});
    if (*sourceType == 6) return Texts::text({"purchase", "Mua hàng"});
    if (*sourceType == 7) return Texts::text({"exchangeGift", "Đổi quà"});
    if (*sourceType == 8) return Texts::text({"expired1", "Đã hết hạn"});
    return Texts::text({"usePoint1", "Sử dụng điểm"});
}

bool CustomerPointDto::isMinus() const { return !sourceType || *sourceType >= 6; }

CustomerPointCardDto CustomerPointCardDto::fromResponse(const CustomerPointCardResponse& r) {
    return {r.id, r.customerPoint, r.rankBuyAmount, r.cardStartDate,
            r.cardExpireDate, r.createdAt, r.cardName};
}

CustomerHistoryUsedDto CustomerHistoryUsedDto::fromResponse(const CustomerHistoryUsedResponse& r) {
    CustomerHistoryUsedDto dto;
    dto.id = r.id;
    dto.productName = r.productName;
    dto.quantity = r.quantity;
    dto.useQuantity = r.useQuantity;
    dto.cardType = r.cardType;
    dto.preAmount = r.preAmount;
    dto.cardUseAmount = r.cardUseAmount;
    dto.cardWithdrawAmount = r.cardWithdrawAmount;
    dto.afterAmount = r.afterAmount;
    dto.refundAmount = r.refundAmount;
    dto.orderTotal = r.orderTotal;
    dto.sourceId = r.sourceId;
    dto.createdAt = r.createdAt;
    dto.note = r.note;
    dto.code = r.code;
    dto.shopName = r.shopName;
    dto.tel = r.tel;
    dto.cardId = r.cardId;
    dto.customerName = r.customerName;
    dto.tax = r.tax;
    dto.taxPercent = r.taxPercent;
    dto.taxPrice = r.taxPrice;
    dto.totalTaxPriceItems = r.totalTaxPriceItems;
    return dto;
}

CustomerHistoryUsedDto CustomerHistoryUsedDto::fake() {
    CustomerHistoryUsedDto dto;
    dto.id = 0;
    dto.afterAmount = 100000000;
    dto.createdAt = Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    dto.code = QStringLiteral("BH00001");
    dto.shopName = QStringLiteral("Shop Test");
    return dto;
}

QString CustomerHistoryUsedDto::title() const {
    const QString suffix = code && !code->isEmpty() ? QStringLiteral(" ") + *code : QString();
    if (refundAmount.value_or(0) <= 0 && cardUseAmount.value_or(0) > 0) {
        return Texts::text({"topUp", "Nạp tiền"}) + suffix;
    }
    if (cardWithdrawAmount.value_or(0) >= 0) return Texts::text({"pay", "Thanh toán"}) + suffix;
    return Texts::text({"refund", "Hoàn tiền"}) + suffix;
}
