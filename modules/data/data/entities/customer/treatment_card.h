#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/store/to_many.h"

struct CustomerInventoryResponse;

// One labelled value of a treatment card's subject.
struct TreatmentCardSubjectValueResponse {
    QString fieldKey;
    QString label;
    std::optional<QString> value;

    static TreatmentCardSubjectValueResponse fromJson(const Json& json);
    Json toJson() const;
};

// A titled group of values shown with a treatment card and copied into the order line that
// uses it.
struct TreatmentCardSubjectResponse {
    std::optional<std::int64_t> id;
    std::optional<QString> title;
    std::optional<QString> subjectType;
    QList<TreatmentCardSubjectValueResponse> values;

    static TreatmentCardSubjectResponse fromJson(const Json& json);
    Json toJson() const;
};

// One thing a treatment card entitles its holder to: uses of a product or an amount of money
// (store entity 12, keyed by the server's `inventoryId`).
struct CustomerInventory {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> inventoryId;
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
    std::optional<std::int64_t> quantity;
    std::optional<std::int64_t> usedQuantity;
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
    std::optional<std::int64_t> targetDetailtype;

    // Without a store id. Fractional counts from the server are cut to whole uses.
    static CustomerInventory fromResponse(const CustomerInventoryResponse& response);
    static const store::EntityDef<CustomerInventory>& storeEntity();
};

// A customer's service, money or meal-plan card with its entitlement lines (store entity 42,
// keyed by the server's `treatmentCardId`; relation 13 holds the lines in server order). Built
// from the server's answer and held in memory.
struct TreatmentCard {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> treatmentCardId;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customerTel;
    std::optional<std::int64_t> cardType;  // CardType id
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
    std::optional<std::int64_t> status;  // 0: active
    std::optional<QString> subjectsJson;  // JSON array of subjects as text

    store::ToMany<CustomerInventory> customerInventories;

    // Memory only: the sums of the lines' `quantity` and `usedQuantity`, filled by the screen
    // that offers card uses.
    std::int64_t totalQuantity = 0;
    std::int64_t totalUsedQuantity = 0;

    // Decoded anew on each read; empty when the text is absent, no JSON or no array.
    QList<TreatmentCardSubjectResponse> subjects() const;

    static const store::EntityDef<TreatmentCard>& storeEntity();
};
