#include "data/customer/customer_points.h"

#include "common/clock.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_ref.h"
#include "customer/customer_field_readers.h"
#include "network/models/customer_history_used_response.h"
#include "network/models/customer_point_card_response.h"
#include "network/models/customer_point_response.h"

#include <cmath>

namespace {

Json customerPointsOptional(const std::optional<double>& v) { return v ? Json(*v) : Json(); }
Json customerPointsOptional(const std::optional<std::int64_t>& v) { return v ? Json(*v) : Json(); }
Json customerPointsOptional(const std::optional<QString>& v) {
    return v ? Json(v->toStdString()) : Json();
}

}  // namespace

MemberCardDto MemberCardDto::fromJson(const Json& map) {
    MemberCardDto card;
    card.id = customer_fields::integer(map, "id");
    card.cardName = customer_fields::text(map, "card_name");
    card.discountValue = customer_fields::real(map, "discount_value");
    card.discountType = customer_fields::integer(map, "discount_type");
    card.shopId = customer_fields::integer(map, "shop_id");
    card.expireValue = customer_fields::real(map, "expire_value");
    card.expireType = customer_fields::integer(map, "expire_type");
    card.orderTotal = customer_fields::real(map, "order_total");
    card.orderMinValue = customer_fields::real(map, "order_min_value");
    card.availableFlg = customer_fields::integer(map, "available_flg");
    card.resetRankCardFlg = customer_fields::integer(map, "reset_rank_card_flg");
    card.maxNumberUsePromotionForRankCard =
        customer_fields::integer(map, "max_number_use_promotion_for_rank_card");
    card.resetMaxNumberUsePromotionForRankCardFlg =
        customer_fields::integer(map, "reset_max_number_use_promotion_for_rank_card_flg");
    card.createdAt = customer_fields::text(map, "created_at");
    card.updatedAt = customer_fields::text(map, "updated_at");
    return card;
}

EarnPointsDto EarnPointsDto::fromJson(const Json& data) {
    EarnPointsDto dto;
    const std::optional<Json> map = ParseUtils::getMap(data);
    if (!map || !map->is_object() || map->empty()) return dto;
    dto.orderCount = customer_fields::integer(*map, "order_count").value_or(0);
    dto.totalEarnPoint = customer_fields::real(*map, "total_earn_point").value_or(0);
    dto.accumulatePointStatus = customer_fields::integer(*map, "accumulate_point_status").value_or(0);
    dto.allowPayAfterOrderNumFlg = customer_fields::integer(*map, "allow_pay_after_order_num_flg").value_or(0);
    dto.payAfterOrderNum = customer_fields::integer(*map, "pay_after_order_num").value_or(0);
    dto.allowConversionPointFlg = customer_fields::integer(*map, "allow_conversion_point_flg").value_or(0);
    dto.conversionPointValue = customer_fields::real(*map, "conversion_point_value").value_or(0);
    dto.conversionPointCash = customer_fields::real(*map, "conversion_point_cash").value_or(0);
    dto.totalPoint = customer_fields::real(*map, "total_point").value_or(0);
    dto.memberCard = ParseUtils::fromJsonNullable(customer_fields::field(*map, "member_card"),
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
