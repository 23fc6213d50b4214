#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The provider block of a listed e-invoice.
struct EInvoiceMttInfoDto {
    std::int64_t invoiceNo = 0;
    QString taxAuthorityCode;
    std::optional<QString> invoicePublishDate;
    bool operator==(const EInvoiceMttInfoDto&) const = default;
};

struct EInvoiceDataDto {
    EInvoiceMttInfoDto mttInfo;
    // The provider's reason when issuing failed; "" when none.
    QString errorDescription;
    bool operator==(const EInvoiceDataDto&) const = default;
};

struct EInvoiceCustomerDto {
    std::optional<QString> customerName;
    std::optional<QString> customerPhoneNumber;
    bool operator==(const EInvoiceCustomerDto&) const = default;
};

// The e-invoice of one listed order.
struct EInvoiceDetailsDto {
    std::int64_t shopId = 0;
    std::int64_t externalAppIdentifyId = 0;
    QString orderId;
    EInvoiceCustomerDto customer;
    EInvoiceDataDto data;
    QString searchKey;
    QString pdfUrl;
    QString createdAt;
    QString updatedAt;

    static EInvoiceDetailsDto fromJson(const Json& map);
    bool operator==(const EInvoiceDetailsDto&) const = default;
};

// One order of the e-invoice list.
struct EInvoiceOrderDto {
    QString id;
    QString code;
    QString paymentCompletionTime;
    QString assetName;
    QString channelName;
    std::int64_t status = 0;
    QString customerName;
    QString customerPhoneNumber;
    double grandTotal = 0.0;
    // 0 not issued, 1 issued, 2 issue error, 3 draft issued, 4 issue later, 5 issuing.
    std::int64_t eInvoiceStatus = 0;
    std::optional<EInvoiceDetailsDto> eInvoice;

    static EInvoiceOrderDto fromJson(const Json& map);
    // The placeholder row drawn while the list loads.
    static EInvoiceOrderDto fake();
    bool operator==(const EInvoiceOrderDto&) const = default;
};

// The orders of one e-invoice state.
struct EInvoiceOverviewDto {
    std::int64_t status = 0;
    std::int64_t cnt = 0;
    double totalAmount = 0.0;
    static EInvoiceOverviewDto fromJson(const Json& map);
    bool operator==(const EInvoiceOverviewDto&) const = default;
};

// One page of the e-invoice list.
struct EInvoiceOrdersDto {
    std::int64_t total = 0;
    QList<EInvoiceOrderDto> orders;
    QList<EInvoiceOverviewDto> overview;
    // Throws std::invalid_argument when the data is no object.
    static EInvoiceOrdersDto fromJson(const Json& data);
    bool operator==(const EInvoiceOrdersDto&) const = default;
};

// The issued invoices of a period.
struct EInvoiceSummaryDto {
    double publishedTotalRevenue = 0.0;
    double publishedTotalTax = 0.0;
    static EInvoiceSummaryDto fromJson(const Json& data);
    bool operator==(const EInvoiceSummaryDto&) const = default;
};

// The request of a draft invoice at the shop's default provider.
struct CreateDraftEInvoiceParam {
    QString orderId;
    std::int64_t shopId = 0;
    std::int64_t externalAppIdentifyId = 0;
    std::int64_t typeCustomer = 0;
    std::int64_t customerId = 0;
    QString customerName;
    QString customerEmail;
    QString customerPhoneNumber;
    QString customerAddress;
    QString customerTaxCode;
    QString customerCompanyName;
    QString customerCompanyAddress;
    bool sendEmailToCustomer = true;
    QString identificationNumber;
    QString passport;
    QString dvcqhvnsnnCode;

    Json toMap() const;
    bool operator==(const CreateDraftEInvoiceParam&) const = default;
};
