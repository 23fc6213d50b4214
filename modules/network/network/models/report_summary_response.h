#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One counted figure of the revenue summary.
struct SummaryGeneralResponse {
    std::int64_t count = 0;
    double sum = 0.0;

    static SummaryGeneralResponse fromJson(const Json& json);

    bool operator==(const SummaryGeneralResponse&) const = default;
};

struct SummaryDiscountResponse {
    double totalDiscountOrder = 0.0;
    double totalDiscountItem = 0.0;

    static SummaryDiscountResponse fromJson(const Json& json);

    bool operator==(const SummaryDiscountResponse&) const = default;
};

struct SummarySurchargeResponse {
    double totalSurchargeOrder = 0.0;
    double totalSurchargeItem = 0.0;

    static SummarySurchargeResponse fromJson(const Json& json);

    bool operator==(const SummarySurchargeResponse&) const = default;
};

struct SummaryTaxResponse {
    double totalTaxOrder = 0.0;
    double totalTaxItem = 0.0;

    static SummaryTaxResponse fromJson(const Json& json);

    bool operator==(const SummaryTaxResponse&) const = default;
};

// One money fund of the revenue summary; its id is read as text.
struct SummaryPaymentResponse {
    QString assetId;
    QString assetName;
    QString assetCurrency;
    std::int64_t count = 0;
    double sum = 0.0;

    static SummaryPaymentResponse fromJson(const Json& json);

    bool operator==(const SummaryPaymentResponse&) const = default;
};

struct SummaryShiftResponse {
    QString shiftLocalId;
    std::int64_t shiftId = 0;
    QString shiftName;
    std::int64_t count = 0;
    double sum = 0.0;
    QString openLocalRegdate;
    QString closeLocalRegdate;

    static SummaryShiftResponse fromJson(const Json& json);

    bool operator==(const SummaryShiftResponse&) const = default;
};

struct SummaryCashierResponse {
    std::int64_t cashierId = 0;
    QString cashierName;
    std::int64_t count = 0;
    double sum = 0.0;

    static SummaryCashierResponse fromJson(const Json& json);

    bool operator==(const SummaryCashierResponse&) const = default;
};

struct SummarySaleChannelResponse {
    std::int64_t saleChannelId = 0;
    QString saleChannelName;
    std::int64_t count = 0;
    double sum = 0.0;

    static SummarySaleChannelResponse fromJson(const Json& json);

    bool operator==(const SummarySaleChannelResponse&) const = default;
};

// The revenue summary of a period for one shop. Reading fails (ModelParseError) when one of the
// sixteen sections that the request always asks for is missing or empty; the two reprint sections
// read as zero when the request did not ask for them.
struct ReportSummaryResponse {
    double revenue = 0.0;
    double paidPartnerDiscountPrice = 0.0;
    double unpaidPartnerDiscountPrice = 0.0;
    double actualRevenue = 0.0;
    std::int64_t customersNumber = 0;
    QList<SummaryPaymentResponse> payments;
    SummaryGeneralResponse uncompleted;
    SummaryGeneralResponse completed;
    SummaryGeneralResponse paid;
    SummaryGeneralResponse debt;
    SummaryGeneralResponse withDiscount;
    SummaryGeneralResponse tax;
    SummaryDiscountResponse totalDiscount;
    SummarySurchargeResponse totalSurcharge;
    SummaryTaxResponse totalTax;
    SummaryGeneralResponse discountItem;
    SummaryGeneralResponse sales;
    SummaryGeneralResponse unpaid;
    SummaryGeneralResponse returned;
    SummaryGeneralResponse hasCanceledItems;
    SummaryGeneralResponse canceled;
    SummaryGeneralResponse priceChangeItem;
    SummaryGeneralResponse hasItemsReprinted;
    SummaryGeneralResponse reprinted;
    QList<SummaryShiftResponse> shifts;
    QList<SummaryCashierResponse> cashiers;
    QList<SummarySaleChannelResponse> saleChannels;

    static ReportSummaryResponse fromJson(const Json& json);

    bool operator==(const ReportSummaryResponse&) const = default;
};
