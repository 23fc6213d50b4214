#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "common/json.h"

// The JSON envelope of an answer.
struct ApiResponse {
    std::optional<QString> message;
    std::optional<QString> status;
    qint64 errorCode = 0;  // 0: success
    Json data;
    std::optional<QString> messageWarning;
    std::optional<double> prepaidCardDebtAmount;
    double amountPaidWithPrepaidCard = 0.0;

    // Reads a decoded body: an object holding "data" is an envelope; anything else is the data
    // of a successful answer.
    static ApiResponse fromJson(const Json& json);

    auto props() const {
        return std::tie(message, status, errorCode, data, messageWarning, prepaidCardDebtAmount,
                        amountPaidWithPrepaidCard);
    }
    bool operator==(const ApiResponse& other) const { return props() == other.props(); }
};
