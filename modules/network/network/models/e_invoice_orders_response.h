#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The orders of one invoice state.
struct EInvoiceOverviewResponse {
    std::int64_t status = 0;
    QString label;
    std::int64_t count = 0;
    double totalAmount = 0.0;

    static EInvoiceOverviewResponse fromJson(const Json& json);

    bool operator==(const EInvoiceOverviewResponse&) const = default;
};

// One order with its buyer data and its e-invoice.
struct EInvoiceOrderResponse {
    QString id;
    std::int64_t shopId = 0;
    QString code;
    QString paymentCompletionTime;
    QString assetName;
    QString channelName;
    std::int64_t paymentStatus = 0;
    std::int64_t status = 0;
    std::int64_t customerId = 0;
    QString customerName;
    QString customerPhoneNumber;
    QString customerEmail;
    std::optional<QString> customerAddress;
    QString customerTaxCode;
    double grandTotal = 0.0;
    double taxPrice = 0.0;
    double taxPercent = 0.0;
    double totalTaxPriceItems = 0.0;
    QString companyName;
    std::optional<QString> companyAddress;
    std::int64_t eInvoiceStatus = 0;
    double toPayAmount = 0.0;
    double paidPartnerDiscountPrice = 0.0;
    double actualRevenue = 0.0;
    std::optional<Json> eInvoice;

    static EInvoiceOrderResponse fromJson(const Json& json);

    bool operator==(const EInvoiceOrderResponse&) const = default;
};

// One page of orders for e-invoicing, with an overview of the invoice states.
struct EInvoiceOrdersResponse {
    std::int64_t total = 0;
    std::int64_t currentPage = 0;
    std::int64_t itemPerPage = 0;
    std::int64_t totalItem = 0;
    QList<EInvoiceOrderResponse> listItems;
    QList<EInvoiceOverviewResponse> overview;

    static EInvoiceOrdersResponse fromJson(const Json& json);

    bool operator==(const EInvoiceOrdersResponse&) const = default;
};
