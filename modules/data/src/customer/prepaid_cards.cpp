#include "data/customer/prepaid_cards.h"

#include "common/utils/parse_utils.h"
#include "customer/customer_field_readers.h"
#include "network/api_response.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QString prepaidCardsText(const Json& map, const char* key) {
    return customer_fields::text(map, key).value_or(QString());
}

QList<PrepaidCard> prepaidCardsList(const Json& value) {
    return ParseUtils::getList(value, PrepaidCard::fromJson).value_or(QList<PrepaidCard>{});
}

PrepaidCardIssuanceStatus prepaidCardsStatus(const Json& map) {
    const std::optional<QString> text =
        ParseUtils::getString(customer_fields::field(map, "prepaid_card_issuance_status"));
    return text ? prepaidCardIssuanceStatusFromValue(*text) : PrepaidCardIssuanceStatus::unknown;
}

}  // namespace

PrepaidCard PrepaidCard::fromJson(const Json& map) {
    PrepaidCard card;
    card.id = customer_fields::integer(map, "id").value_or(0);
    card.shopId = customer_fields::integer(map, "shop_id").value_or(0);
    card.customerId = customer_fields::integer(map, "customer_id").value_or(0);
    card.customerName = prepaidCardsText(map, "customer_name");
    card.scanCardId = prepaidCardsText(map, "scan_card_id");
    card.cardId = prepaidCardsText(map, "card_id");
    card.expirationDate = prepaidCardsText(map, "expiration_date");
    card.activeTime = prepaidCardsText(map, "active_time");
    card.customerTel = prepaidCardsText(map, "customer_tel");
    card.productName = prepaidCardsText(map, "product_name");
    card.cardType = cardTypeFromId(customer_fields::integer(map, "card_type"));
    card.cardAmountBalance = customer_fields::real(map, "card_amount_balance").value_or(0);
    card.cardAmount = customer_fields::real(map, "card_amount").value_or(0);
    card.cardUsedAmount = customer_fields::real(map, "card_used_amount").value_or(0);
    card.mealPlanItems = ParseUtils::getList(customer_fields::field(map, "meal_plan_items"),
                                             MealPlanItem::fromJson)
                             .value_or(QList<MealPlanItem>{});
    card.isFamilyWalletMaster =
        ParseUtils::getBool(customer_fields::field(map, "is_family_wallet_master")).value_or(false);
    card.departmentId = customer_fields::integer(map, "department_id");
    return card;
}

PrepaidCard PrepaidCard::copyWith(const QString& newCardId, const QString& newCustomerName,
                                  const QString& newScanCardId) const {
    PrepaidCard copy = *this;
    copy.cardId = newCardId;
    copy.customerName = newCustomerName;
    copy.scanCardId = newScanCardId;
    return copy;
}

Json TopUpData::toJson() const {
    Json map = Json::object();
    map["product_id"] = productId;
    map["local_id"] = localId.toStdString();
    map["external_transaction_local_id"] = externalTransactionLocalId.toStdString();
    map["card_amount"] = cardAmount;
    map["price"] = price;
    map["product_price"] = productPrice;
    return map;
}

TopUpData TopUpData::fromJson(const Json& map) {
    TopUpData data;
    data.productId = customer_fields::integer(map, "product_id").value_or(0);
    data.localId = prepaidCardsText(map, "local_id");
    data.externalTransactionLocalId = prepaidCardsText(map, "external_transaction_local_id");
    data.cardAmount = customer_fields::real(map, "card_amount").value_or(0);
    data.price = customer_fields::real(map, "price").value_or(0);
    data.productPrice = customer_fields::real(map, "product_price").value_or(0);
    return data;
}

CustomerPrepaidCards CustomerPrepaidCards::fromJson(const Json& map) {
    CustomerPrepaidCards wallet;
    wallet.prepaidCards = prepaidCardsList(customer_fields::field(map, "prepaid_cards"));
    wallet.customerUsername = prepaidCardsText(map, "customer_username");
    wallet.departmentId = customer_fields::integer(map, "department_id");
    return wallet;
}

std::optional<PrepaidCard> CustomerPrepaidCards::departmentWalletMasterCard() const {
    for (const PrepaidCard& card : prepaidCards) {
        if (card.isFamilyWalletMaster && card.cardType == CardType::topup) return card;
    }
    return std::nullopt;
}

double CustomerPrepaidCards::totalBalance() const {
    if (prepaidCards.isEmpty()) return 0;
    if (isDepartment()) {
        const std::optional<PrepaidCard> master = departmentWalletMasterCard();
        return master ? master->cardAmountBalance : 0;
    }
    double total = 0;
    for (const PrepaidCard& card : prepaidCards) {
        if (card.cardType == CardType::topup) total += card.cardAmountBalance;
    }
    return total;
}

PrepaidCardResultData PrepaidCardResultData::fromJson(const Json& map) {
    PrepaidCardResultData data;
    data.cardAmountBalance = customer_fields::real(map, "card_amount_balance").value_or(0);
    data.customerTreatmentCardId = customer_fields::integer(map, "customer_treatment_card_id").value_or(0);
    data.customerId = customer_fields::integer(map, "customer_id").value_or(0);
    data.customerName = prepaidCardsText(map, "customer_name");
    data.customerPhone = prepaidCardsText(map, "customer_phone");
    data.customerAddress = prepaidCardsText(map, "customer_address");
    data.customerEmail = prepaidCardsText(map, "customer_email");
    data.customerUsername = prepaidCardsText(map, "customer_username");
    return data;
}

PrepaidCardResultDto PrepaidCardResultDto::fromApiResponse(const ApiResponse& response) {
    PrepaidCardResultDto result;
    result.code = response.errorCode;
    result.message = response.message.value_or(QString());
    if (response.data.is_array() && !response.data.empty()) {
        const std::optional<Json> first = ParseUtils::getMap(response.data.front());
        if (first) result.data = PrepaidCardResultData::fromJson(*first);
    }
    result.messageWarning = response.messageWarning.value_or(QString());
    result.prepaidCardDebtAmount = response.prepaidCardDebtAmount;
    result.amountPaidWithPrepaidCard = response.amountPaidWithPrepaidCard;
    return result;
}

PrepaidCardIssuanceDto PrepaidCardIssuanceDto::fromJson(const Json& map) {
    PrepaidCardIssuanceDto dto;
    dto.orderId = prepaidCardsText(map, "order_id");
    dto.orderProductId = ParseUtils::getString(customer_fields::field(map, "order_product_id"));
    dto.autoIssueCardSelling = customer_fields::integer(map, "auto_issue_card_selling");
    dto.status = prepaidCardsStatus(map);
    dto.expectedCardCount = customer_fields::integer(map, "expected_card_count");
    dto.issuedCardCount = customer_fields::integer(map, "issued_card_count");
    dto.newCards = prepaidCardsList(customer_fields::field(map, "cards"));
    return dto;
}

PrepaidCardIssuanceDto PrepaidCardIssuanceDto::fromPushJson(const Json& map) {
    PrepaidCardIssuanceDto dto;
    dto.orderId = prepaidCardsText(map, "order_id");
    dto.orderProductId = ParseUtils::getString(customer_fields::field(map, "order_product_id"));
    dto.autoIssueCardSelling = customer_fields::integer(map, "auto_issue_card_selling");
    dto.status = prepaidCardsStatus(map);
    // A list, its JSON text or one object; the push names the card's id by its card id.
    const QList<Json> elements =
        ParseUtils::getListMap(customer_fields::field(map, "new_cards_info")).value_or(QList<Json>{});
    for (Json element : elements) {
        const Json id = element.value("id", Json());
        element["id"] = id.is_null() ? element.value("customer_treatment_card_id", Json()) : id;
        dto.newCards.push_back(PrepaidCard::fromJson(element));
    }
    return dto;
}

Json PrepaidCardIssuanceDto::toPushJson() const {
    Json json = Json::object();
    json["order_id"] = orderId.toStdString();
    json["order_product_id"] = orderProductId ? Json(orderProductId->toStdString()) : Json();
    json["auto_issue_card_selling"] = autoIssueCardSelling ? Json(*autoIssueCardSelling) : Json();
    json["prepaid_card_issuance_status"] = enumKey(status).toStdString();
    Json cards = Json::array();
    for (const PrepaidCard& card : newCards) {
        cards.push_back({{"customer_treatment_card_id", card.id},
                         {"active_time", card.activeTime.toStdString()},
                         {"card_amount_balance", card.cardAmountBalance},
                         {"expiration_date", card.expirationDate.toStdString()},
                         {"scan_card_id", card.scanCardId.toStdString()},
                         {"product_name", card.productName.toStdString()}});
    }
    json["new_cards_info"] = std::move(cards);
    return json;
}

bool PrepaidCardIssuanceDto::isCompletedWithCards() const {
    return !orderId.isEmpty() && status == PrepaidCardIssuanceStatus::completed &&
           !newCards.isEmpty();
}

QString PrepaidCardIssuanceDto::signature() const {
    QStringList keys;
    for (const PrepaidCard& card : newCards) {
        keys << (card.scanCardId.isEmpty() ? QStringLiteral("id:%1").arg(card.id) : card.scanCardId);
    }
    keys.sort();
    keys.removeDuplicates();
    return enumKey(status) + QLatin1Char('|') + keys.join(QLatin1Char(','));
}

Json CardGenerationParam::toMap() const {
    Json map = Json::object();
    map["product_id"] = productId;
    map["type"] = type;
    map["generate_card_num"] = generateCardNum;
    map["auto_generate_card_id"] = autoGenerateCardId;
    map["generate_card_prefix"] = generateCardPrefix ? Json(generateCardPrefix->toStdString()) : Json();
    map["generate_card_random_num"] = std::max(generateCardRandomNum, kMinRandomCharacters);
    map["auto_generate_scan_card_id"] = autoGenerateScanCardId;
    map["column_find_customer"] = "code";
    map["type_handle_when_customer_existed_card"] = type == 1 ? "pass" : "create_new_card";
    map["revenue_flg"] = revenueFlg;
    map["asset_id"] = assetId ? Json(*assetId) : Json();
    if (!targetDetails.isEmpty()) {
        Json targets = Json::array();
        for (const Customer& customer : targetDetails) targets.push_back(customer.toJsonIssueCard());
        map["target_detail_ids"] = std::move(targets);
    }
    return map;
}
