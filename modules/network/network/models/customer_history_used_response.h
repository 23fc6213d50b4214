#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One use of a treatment-card balance, with the amounts before and after.
struct CustomerHistoryUsedResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> customerId;
    std::optional<std::int64_t> customerTreatmentCardId;
    std::optional<std::int64_t> customerInventoryId;
    std::optional<std::int64_t> productMasterId;
    std::optional<std::int64_t> productId;
    std::optional<QString> productName;
    std::optional<std::int64_t> productType;
    std::optional<double> quantity;
    std::optional<double> useQuantity;
    std::optional<std::int64_t> cardType;
    std::optional<double> cardAmount;
    std::optional<double> preAmount;
    std::optional<double> cardUseAmount;
    std::optional<double> cardWithdrawAmount;
    std::optional<double> afterAmount;
    std::optional<double> refundAmount;
    std::optional<double> orderTotal;
    std::optional<std::int64_t> sourceType;
    std::optional<QString> sourceId;
    std::optional<QString> sourceIdList;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;
    std::optional<QString> note;
    std::optional<double> differenceDebt;
    std::optional<QString> code;
    std::optional<QString> orderStatusName;
    std::optional<std::int64_t> status;
    std::optional<QString> orderStatusCompleteName;
    std::optional<QString> shopName;
    std::optional<QString> tel;
    std::optional<QString> cardId;
    std::optional<QString> customerName;
    std::optional<QString> customerGroup;
    std::optional<QString> tax;
    std::optional<double> taxPercent;
    std::optional<double> taxPrice;
    std::optional<double> totalTaxPriceItems;
    std::optional<QString> billInfo;

    static CustomerHistoryUsedResponse fromJson(const Json& json);

    bool operator==(const CustomerHistoryUsedResponse&) const = default;
};
