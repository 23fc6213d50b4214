#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>

struct Order;

namespace QCoro {
template <typename T>
class Task;
}

// The identifiers of an issued e-invoice that the order keeps.
struct IssuedEInvoice {
    std::optional<QString> urlLookup;
    std::optional<QString> searchKey;
    // From the invoice data; none when the provider sent no invoice data.
    std::optional<QString> sellerTaxCode;
    std::optional<QString> invoiceNo;
    std::optional<QString> codeOfTax;
};

// The outcome of issuing: the invoice, or none with whether the user chose (during payment) to
// pay now and issue the invoice later.
struct IssueInvoiceResult {
    std::optional<IssuedEInvoice> info;
    bool issueLater = false;
};

// What issuing reaches: the provider call (throws on failure), the issue-failed dialog that
// answers (retry chosen, issue-later ticked), and the loading layer.
struct EInvoiceIssueEnvironment {
    std::function<QCoro::Task<IssuedEInvoice>(Order order)> publishEInvoice;
    std::function<QCoro::Task<std::pair<bool, bool>>(QString errorText, bool fromPayment)>
        showPublishFailedDialog;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
};

namespace OrderUtils {

// Issues the order's e-invoice, offering a retry after each failure (as many as the user asks
// for), and on success writes the invoice's identifiers into the order; the caller saves it.
// Never throws: a declined retry ends in a result without invoice.
QCoro::Task<IssueInvoiceResult> performPublishEInvoice(const EInvoiceIssueEnvironment& env,
                                                       Order& order, bool fromPayment = true);

// The public lookup link of an invoice: the lookup page of the signed-in API host with
// "lookup" = the host's server index and the code with a "-" before each complete group of five
// characters. The hosts, their indexes and the two lookup pages are deployment settings
// ("einvoice_api_host_1" to "_3", "einvoice_api_host_retail", "einvoice_lookup_page",
// "einvoice_lookup_page_retail"); a host that is not listed gives no index.
QString getEInvoiceLookupLink(const QString& lookupCode, const QString& apiDomain);

// The code regrouped as the lookup page expects it.
QString eInvoiceLookupValue(const QString& lookupCode);

}  // namespace OrderUtils
