#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The shop's e-invoice balance. Empty when the answer does not say it: an unreadable answer is not
// a balance of 0.
struct EInvoiceBalanceResponse {
    std::optional<std::int64_t> balance;

    static EInvoiceBalanceResponse fromJson(const Json& json);

    bool operator==(const EInvoiceBalanceResponse&) const = default;
};
