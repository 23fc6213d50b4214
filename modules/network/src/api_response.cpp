#include "network/api_response.h"

#include "common/utils/parse_utils.h"
#include "utils/json_read.h"

ApiResponse ApiResponse::fromJson(const Json& json) {
    ApiResponse response;
    if (json.is_object() && json.contains("data")) {
        using namespace json_read;
        response.message =
            hasNonNull(json, "msg") ? getString(json["msg"]) : getString(member(json, "message"));
        const Json& status = member(json, "status");
        response.status = status.is_null() ? QString() : ParseUtils::textForm(status);
        const std::optional<qint64> code = hasNonNull(json, "error_code")
                                               ? getInt(json["error_code"])
                                               : getInt(member(json, "error"));
        response.errorCode = code.value_or(0);
        response.data = json["data"];
        response.messageWarning = getString(member(json, "message_warning"));
        response.prepaidCardDebtAmount = getDouble(member(json, "prepaid_card_debt_amount"));
        response.amountPaidWithPrepaidCard =
            getDouble(member(json, "amount_paid_with_prepaid_card")).value_or(0.0);
        return response;
    }
    response.data = json;
    response.messageWarning = QString();
    response.prepaidCardDebtAmount = 0.0;
    return response;
}
