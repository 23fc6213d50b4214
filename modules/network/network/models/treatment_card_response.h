#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One balance on a treatment card: a service, product or amount the customer holds, and how much of
// it is used. Quantities keep their fractions.
struct CustomerInventoryResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> customerId;
    std::optional<std::int64_t> sourceType;
    std::optional<std::int64_t> sourceId;
    std::optional<std::int64_t> parentProductMasterId;
    std::optional<std::int64_t> parentProductId;
    std::optional<QString> parentProductName;
    std::optional<std::int64_t> parentProductType;
    std::optional<std::int64_t> productMasterId;
    std::optional<std::int64_t> productId;
    std::optional<QString> productName;
    std::optional<std::int64_t> productType;
    std::optional<std::int64_t> priceEditableFlg;
    std::optional<double> quantity;
    std::optional<double> usedQuantity;
    std::optional<double> price;
    std::optional<double> grandTotal;
    std::optional<std::int64_t> repeatType;
    std::optional<std::int64_t> editableFlg;
    std::optional<std::int64_t> cardType;
    std::optional<double> cardAmount;
    std::optional<double> cardAmountBalance;
    std::optional<double> cardUsedAmount;
    std::optional<double> cardDiscountPercent;
    std::optional<std::int64_t> cardDecreaseCommissionFlg;
    std::optional<std::int64_t> cardLimitUsePerTimeFlg;
    std::optional<std::int64_t> cardLimitUsePerTime;
    std::optional<std::int64_t> cardLimitUsePerTimeType;
    std::optional<std::int64_t> targetType;
    std::optional<std::int64_t> targetDetailType;

    static CustomerInventoryResponse fromJson(const Json& json);

    bool operator==(const CustomerInventoryResponse&) const = default;
};

// One treatment card of a customer with its balances and subjects.
struct TreatmentCardResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customerTel;
    std::optional<std::int64_t> cardType;
    std::optional<QString> expiration;
    std::optional<QString> expirationDate;
    std::optional<std::int64_t> buyerId;
    std::optional<QString> buyerName;
    std::optional<QString> buyerTel;
    std::optional<std::int64_t> verifyOtpFlg;
    std::optional<QString> note;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;
    std::optional<QString> cardId;
    std::optional<QString> scanCardId;
    std::optional<std::int64_t> customerInventoryGenerateLogId;
    std::optional<std::int64_t> topupFlg;
    std::optional<double> warningDebtAlert;
    std::optional<std::int64_t> status;
    QList<CustomerInventoryResponse> customerInventories;
    QList<Json>
        subjects;  // the card's subjects as sent; the treatment-card subject model reads them

    static TreatmentCardResponse fromJson(const Json& json);

    bool operator==(const TreatmentCardResponse&) const = default;
};
