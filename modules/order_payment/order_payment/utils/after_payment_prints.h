#pragma once

#include <optional>

#include "common/json.h"
#include "data/entities/order/order.h"
#include "network/models/prepaid_card_issuance_status.h"
#include "order_payment/bloc/order_payment_environment.h"

namespace QCoro {
template <typename T>
class Task;
}

// What the counter computer prints once it saved a paid order, and the order's record of what
// was printed. The prints go to the queue at once; the record is written when all of them
// answered, on the stored order, and saved again for upload.
class AfterPaymentPrints {
public:
    struct Input {
        Order saved;
        std::optional<Json> qrData;
        bool printServiceTicket = false;
        bool printBill = false;     // print bill on payment
        bool printKitchen = false;  // print kitchen on payment
        bool printStamp = true;
        bool printLaundryTicket = false;
        bool autoIssueCardSelling = false;
    };

    // Queues the prints and returns once they are all answered and recorded.
    static QCoro::Task<void> run(OrderPaymentEnvironment env, Input input);
};
