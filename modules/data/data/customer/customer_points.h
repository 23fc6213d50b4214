#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

struct CustomerPointResponse;
struct CustomerPointCardResponse;
struct CustomerHistoryUsedResponse;

// The customer's current rank card inside the points answer. A "discount_type" of 0 makes
// "discount_value" a percentage; any other value, or none, an amount.
struct MemberCardDto {
    std::optional<std::int64_t> id;
    std::optional<QString> cardName;
    std::optional<double> discountValue;
    std::optional<std::int64_t> discountType;
    // Read and carried, used by nothing yet.
    std::optional<std::int64_t> shopId;
    std::optional<double> expireValue;
    std::optional<std::int64_t> expireType;
    std::optional<double> orderTotal;
    std::optional<double> orderMinValue;
    std::optional<std::int64_t> availableFlg;
    std::optional<std::int64_t> resetRankCardFlg;
    std::optional<std::int64_t> maxNumberUsePromotionForRankCard;
    std::optional<std::int64_t> resetMaxNumberUsePromotionForRankCardFlg;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    bool isPercent() const { return discountType == 0; }
    static MemberCardDto fromJson(const Json& map);
    bool operator==(const MemberCardDto&) const = default;
};

// The loyalty state of one customer: the answer of the points request. The last three fields
// are not on the wire; the payment screens fill them through copyWith.
struct EarnPointsDto {
    std::int64_t orderCount = 0;
    double totalEarnPoint = 0;
    std::int64_t accumulatePointStatus = 0;
    std::int64_t allowPayAfterOrderNumFlg = 0;
    std::int64_t payAfterOrderNum = 0;
    std::int64_t allowConversionPointFlg = 0;
    double conversionPointValue = 0;
    double conversionPointCash = 0;
    double totalPoint = 0;
    std::optional<MemberCardDto> memberCard;
    std::optional<double> prepaidCardBalance;
    std::optional<QString> scanCardId;
    std::optional<QString> customerUserName;

    // Missing, unreadable or empty data gives the all-zero value.
    static EarnPointsDto fromJson(const Json& map);
    // The wire keys (the cart reads this form), then "prepaid_balance" when a balance is known.
    Json toJson() const;
    // User name and scan code keep their values when given none; the balance is always taken.
    EarnPointsDto copyWith(std::optional<QString> customerUserName,
                           std::optional<QString> scanCardId,
                           std::optional<double> prepaidCardBalance) const;

    // The points that may pay `amountDue`, and their money value. Nothing is spendable when the
    // shop converts no points, the customer has too few orders, or either conversion value is
    // not positive: the server sends 0 for an unset rate, and dividing by it would offer
    // infinite or undefined points.
    struct Spendable {
        double points = 0;
        double value = 0;
        bool operator==(const Spendable&) const = default;
    };
    Spendable spendable(double amountDue) const;

    bool operator==(const EarnPointsDto&) const = default;
};

// One line of a customer's point history.
struct CustomerPointDto {
    std::optional<QString> orderCode;
    std::optional<QString> orderDate;
    std::optional<QString> customerName;
    std::optional<double> accumulationPoint;
    std::optional<double> point;
    std::optional<std::int64_t> sourceType;
    std::optional<double> beforeTotalPoint;
    std::optional<double> afterTotalPoint;
    std::optional<QString> note;
    std::optional<QString> id;
    std::optional<QString> shopName;

    static CustomerPointDto fromResponse(const CustomerPointResponse& response);
    // The loading placeholder row.
    static CustomerPointDto fake();
    // The label of the line by its source type; empty without one.
    QString title() const;
    // The line lowers the balance (source type missing or 6 and above).
    bool isMinus() const;
    bool operator==(const CustomerPointDto&) const = default;
};

// One rank the customer reached.
struct CustomerPointCardDto {
    std::optional<std::int64_t> id;
    std::optional<double> customerPoint;
    std::optional<double> rankBuyAmount;
    std::optional<QString> cardStartDate;
    std::optional<QString> cardExpireDate;
    std::optional<QString> createdAt;
    std::optional<QString> cardName;

    static CustomerPointCardDto fromResponse(const CustomerPointCardResponse& response);
    bool operator==(const CustomerPointCardDto&) const = default;
};

// One movement on a service package or money card: a payment, a top-up, a refund or a debt line.
struct CustomerHistoryUsedDto {
    std::optional<std::int64_t> id;
    std::optional<QString> productName;
    std::optional<double> quantity;
    std::optional<double> useQuantity;
    std::optional<std::int64_t> cardType;
    std::optional<double> preAmount;
    std::optional<double> cardUseAmount;
    std::optional<double> cardWithdrawAmount;
    std::optional<double> afterAmount;
    std::optional<double> refundAmount;
    std::optional<double> orderTotal;
    std::optional<QString> sourceId;
    std::optional<QString> createdAt;
    std::optional<QString> note;
    std::optional<QString> code;
    std::optional<QString> shopName;
    std::optional<QString> tel;
    std::optional<QString> cardId;
    std::optional<QString> customerName;
    std::optional<QString> tax;
    std::optional<double> taxPercent;
    std::optional<double> taxPrice;
    std::optional<double> totalTaxPriceItems;

    static CustomerHistoryUsedDto fromResponse(const CustomerHistoryUsedResponse& response);
    static CustomerHistoryUsedDto fake();
    // "Nạp tiền", "Thanh toán" or "Hoàn tiền", then a space and the code when there is one.
    QString title() const;
    bool operator==(const CustomerHistoryUsedDto&) const = default;
};
