#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The totals of the e-invoices published in a period.
struct EInvoiceSummaryResponse {
    double publishedTotalRevenue = 0.0;
    double publishedTotalTax = 0.0;

    static EInvoiceSummaryResponse fromJson(const Json& json);

    bool operator==(const EInvoiceSummaryResponse&) const = default;
};
