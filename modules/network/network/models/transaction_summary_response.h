#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The cash-book totals of a period. Each value must be a JSON number or null; anything else makes
// reading fail.
struct TransactionSummarySummaryResponse {
    double receiptSale = 0.0;
    double receiptOther = 0.0;
    double expenses = 0.0;

    static TransactionSummarySummaryResponse fromJson(const Json& json);

    bool operator==(const TransactionSummarySummaryResponse&) const = default;
};

struct TransactionSummaryResponse {
    std::optional<TransactionSummarySummaryResponse> summary;

    static TransactionSummaryResponse fromJson(const Json& json);

    bool operator==(const TransactionSummaryResponse&) const = default;
};
