#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/enums/small_enums.h"
#include "common/json.h"
#include "data/entities/customer/customer.h"
#include "network/models/meal_plan_item.h"
#include "network/models/prepaid_card_issuance_status.h"

struct ApiResponse;

// One prepaid card (money, service or meal-plan card) as the server returns it.
struct PrepaidCard {
    std::int64_t id = 0;
    std::int64_t shopId = 0;
    std::int64_t customerId = 0;
    QString customerName;
    QString scanCardId;
    QString cardId;  // the card's login code
    QString expirationDate;
    QString activeTime;
    QString customerTel;
    QString productName;
    CardType cardType = CardType::service;
    double cardAmountBalance = 0;
    double cardAmount = 0;
    double cardUsedAmount = 0;
    QList<MealPlanItem> mealPlanItems;
    bool isFamilyWalletMaster = false;
    std::optional<std::int64_t> departmentId;

    static PrepaidCard fromJson(const Json& map);
    // The card shown under another card's identity (code, owner, scan code); the balance and
    // every other field stay this card's.
    PrepaidCard copyWith(const QString& newCardId, const QString& newCustomerName,
                         const QString& newScanCardId) const;
    bool operator==(const PrepaidCard&) const = default;
};

// One top-up of a money card. Sent only enciphered (the "topup" key of a top-up request); its
// local id doubles as the top-up's idempotency key, so a retry after a lost answer repeats it.
struct TopUpData {
    std::int64_t productId = 0;
    QString localId;
    QString externalTransactionLocalId;
    double cardAmount = 0;
    double price = 0;
    double productPrice = 0;

    // "product_id", "local_id", "external_transaction_local_id", "card_amount", "price",
    // "product_price", in this order.
    Json toJson() const;
    static TopUpData fromJson(const Json& map);
    bool operator==(const TopUpData&) const = default;
};

// A customer's card wallet, looked up by a scanned code or the customer's user name. Several
// customers of one department may share one wallet whose money sits on a master card.
struct CustomerPrepaidCards {
    QList<PrepaidCard> prepaidCards;
    QString customerUsername;
    std::optional<std::int64_t> departmentId;

    static CustomerPrepaidCards fromJson(const Json& map);
    bool isDepartment() const { return departmentId.value_or(0) != 0; }
    // The first family master card of the money kind; a service card never holds the wallet.
    std::optional<PrepaidCard> departmentWalletMasterCard() const;
    // A department's money is its master card's balance alone; otherwise the money cards' sum.
    double totalBalance() const;
    bool operator==(const CustomerPrepaidCards&) const = default;
};

// The paying card and its customer after a prepaid-card payment.
struct PrepaidCardResultData {
    double cardAmountBalance = 0;
    std::int64_t customerTreatmentCardId = 0;
    std::int64_t customerId = 0;
    QString customerName;
    QString customerPhone;
    QString customerAddress;
    QString customerEmail;
    QString customerUsername;

    static PrepaidCardResultData fromJson(const Json& map);
    bool operator==(const PrepaidCardResultData&) const = default;
};

// The outcome of one prepaid-card payment request; a code of 0 is success.
struct PrepaidCardResultDto {
    std::int64_t code = 0;
    QString message;
    std::optional<PrepaidCardResultData> data;
    QString messageWarning;
    std::optional<double> prepaidCardDebtAmount;
    double amountPaidWithPrepaidCard = 0;

    static PrepaidCardResultDto fromApiResponse(const ApiResponse& response);
    bool isSuccess() const { return code == 0; }
    bool operator==(const PrepaidCardResultDto&) const = default;
};

// The state of issuing the prepaid cards that one order sold. The server form carries the
// counts; the push form (push type 47 and the device event "prepaid_cards_issued") does not.
struct PrepaidCardIssuanceDto {
    QString orderId;
    std::optional<QString> orderProductId;
    std::optional<std::int64_t> autoIssueCardSelling;
    PrepaidCardIssuanceStatus status = PrepaidCardIssuanceStatus::unknown;
    std::optional<std::int64_t> expectedCardCount;
    std::optional<std::int64_t> issuedCardCount;
    QList<PrepaidCard> newCards;

    static PrepaidCardIssuanceDto fromJson(const Json& map);
    static PrepaidCardIssuanceDto fromPushJson(const Json& map);
    Json toPushJson() const;
    bool isCompletedWithCards() const;
    // The status's wire text, "|", and the sorted distinct card keys joined by ",": the same
    // issuance announced twice has the same signature.
    QString signature() const;
    bool operator==(const PrepaidCardIssuanceDto&) const = default;
};

// A request to generate prepaid cards, for new customers or for chosen ones.
struct CardGenerationParam {
    // The method that makes the customers too; the other issues to chosen customers. The server
    // keeps a customer's existing card ("pass") only for this one.
    static constexpr std::int64_t kCreateCustomers = 1;
    static constexpr std::int64_t kChosenCustomers = 2;
    // Login codes shorter than this are guessed in a few thousand tries.
    static constexpr std::int64_t kMinRandomCharacters = 8;

    std::int64_t productId = 0;
    std::int64_t type = kChosenCustomers;
    std::int64_t generateCardNum = 0;
    bool autoGenerateCardId = false;
    std::optional<QString> generateCardPrefix;
    std::int64_t generateCardRandomNum = kMinRandomCharacters;
    bool autoGenerateScanCardId = false;
    bool revenueFlg = false;
    std::optional<std::int64_t> assetId;
    QList<Customer> targetDetails;

    // "generate_card_random_num" is never below kMinRandomCharacters.
    Json toMap() const;
};
