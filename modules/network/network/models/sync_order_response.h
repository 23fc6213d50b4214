#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/order_response.h"
#include "network/models/prepaid_card_issuance_status.h"
#include "network/models/sync_order_status.h"

// The customer's prepaid card after the order.
struct CustomerCardResponse {
    std::int64_t cardId = 0;  // above 0 when a card took part in the order
    double cardAmountBalance = 0.0;

    static CustomerCardResponse fromJson(const Json& json);

    bool operator==(const CustomerCardResponse&) const = default;
};

// One payment of the order from a prepaid card.
struct Transaction {
    double prepaidCardAmount = 0.0;

    static Transaction fromJson(const Json& json);

    bool operator==(const Transaction&) const = default;
};

// The answer to an order upload ("/api/syncOrder", "/api/syncOrderComplete"). The order's lines
// arrive beside the order, under the top-level "order_product"; reading puts them into the order.
// Reading fails (ModelParseError) when "order" is neither an object nor null.
struct SyncOrderResponse {
    SyncOrderStatus status = SyncOrderStatus::unknown;  // "server_status_return"
    std::int64_t dataInvalidErrorCode = 0;              // "data_invalid_error_code"
    QString message;                                    // "msg", else "message"
    std::optional<OrderResponse> order;                 // "order" with the top-level lines
    std::optional<CustomerCardResponse> customerCard;   // "customer_card"
    QList<Transaction> transactions;                    // "transaction"
    // "new_cards_info": the prepaid cards issued with the order, as sent; the prepaid-card
    // model reads each object.
    QList<Json> newCardsInfo;
    PrepaidCardIssuanceStatus prepaidCardIssuanceStatus = PrepaidCardIssuanceStatus::unknown;
    std::optional<QString> appShowMessageWarning;  // "app_show_message_warning"
    std::int64_t orderInvalid = 0;  // "invalid" inside "order": the server holds it invalid

    static SyncOrderResponse fromJson(const Json& json);

    bool operator==(const SyncOrderResponse&) const = default;
};
