#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "common/enums/money_enums.h"
#include "common/json.h"

struct PaymentCoreState;

// The provider a paid callback came from, told by marker texts in its raw JSON.
enum class PaymentType { zaloPay, vnPay, vnPayPos, momo, mPos, eximbank, bidv, acb, payoo, ninePayPos, ninePay, tingee };

// Whether a paid callback that reached the device (a push or a channel event) is for the payment
// pending on the screen. Every rule requires the provider's paid status where the callback
// carries one; the matcher never throws, every problem is "no match".
class PaymentCallbackMatcher {
public:
    // The first kind whose markers all occur in the text; order decides between overlapping ones.
    static std::optional<PaymentType> identifyPaymentType(const QString& rawJson);

    // The transaction id when `push` (its "response_json" text) reports the state's payment as
    // paid; empty otherwise.
    static QString match(const Json& push, std::optional<AssetType> kind, const PaymentCoreState& state,
                         const std::function<void(const QString&)>& log = {});
    static QString matchResponse(const QString& responseJson, std::optional<AssetType> kind,
                                 const PaymentCoreState& state,
                                 const std::function<void(const QString&)>& log = {});
};
