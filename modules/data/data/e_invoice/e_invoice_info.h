#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The provider's identifiers of an issued e-invoice, as kept in the order's e-invoice record.
struct EInvoiceData {
    std::optional<QString> transactionId;
    std::optional<QString> invNo;
    std::optional<QString> refId;
    std::optional<QString> invCode;
    std::optional<QString> invDate;
    std::optional<QString> searchKey;
    std::optional<QString> codeOfTax;
    std::optional<QString> sellerTaxCode;
    std::optional<QString> invoiceNo;
    std::optional<QString> invSeries;
    std::optional<QString> taxAuthorityCode;

    // A nested "mtt_info" block wins for the seller's tax code, the invoice number and the
    // tax-authority code; without it the last is absent.
    static EInvoiceData fromJson(const Json& map);
    // Only the three values of the provider block an issue answer carries.
    static EInvoiceData fromResPublish(const Json& mttInfo);
    Json toJson() const;
    bool operator==(const EInvoiceData&) const = default;
};

// The buyer named on an e-invoice.
struct CustomerEInvoiceInfo {
    std::optional<std::int64_t> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customerEmail;
    std::optional<QString> customerAddress;
    std::optional<QString> customerTaxCode;
    std::optional<QString> customerPhoneNumber;
    std::optional<QString> customerCompanyName;
    // 0 = private person, anything else a company.
    std::optional<std::int64_t> typeCustomer;
    std::optional<QString> identificationNumber;
    std::optional<QString> passport;
    std::optional<QString> dvcqhvnsnnCode;

    static CustomerEInvoiceInfo fromJson(const Json& map);
    Json toJson() const;
    bool operator==(const CustomerEInvoiceInfo&) const = default;
};

// An order's e-invoice record, kept as JSON text in the order's e-invoice field and sent with
// every upload of the order.
struct EInvoiceInfo {
    std::optional<std::int64_t> eInvoiceId;
    // One issue attempt: the provider issues at most one invoice per batch id, so a retry of the
    // same attempt must carry the same one.
    std::optional<QString> batchId;
    std::optional<QString> externalAppId;
    std::optional<bool> sendEmailToCustomer;
    std::optional<QString> orderId;
    // An IssueInvoiceStatus code; read as pending (0) when absent or unknown.
    std::optional<std::int64_t> status;
    // 1 issue now, 2 issue later.
    std::optional<std::int64_t> publishType;
    std::optional<QString> urlLookup;
    std::optional<QString> searchKey;
    std::optional<EInvoiceData> eInvoiceData;
    std::optional<CustomerEInvoiceInfo> customer;
    // Read, never written: the server's own time of the last change.
    std::optional<QString> updatedAt;

    static EInvoiceInfo fromJson(const Json& map);
    // The record of an issue answer's data: the lookup values and the provider block.
    static EInvoiceInfo fromResPublish(const Json& data);
    // The stored text of an order, or none when it is empty or no JSON object.
    static std::optional<EInvoiceInfo> fromText(const std::optional<QString>& text);
    Json toJson() const;
    QString toText() const;
    bool operator==(const EInvoiceInfo&) const = default;
};
